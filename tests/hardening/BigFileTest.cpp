// A file pair of several hundred MB. Slow (and slower still under the sanitizers), so it
// runs only when TAGCARRY_SLOW_TESTS is set to 1.

#include "FaultRunFixture.h"

#include <cstdlib>
#include <fstream>

namespace tagcarry {

namespace {

bool SlowTestsWanted() {
  const char* wanted = std::getenv("TAGCARRY_SLOW_TESTS");
  return wanted && std::string(wanted) == "1";
}

// Writes a record file of Count records, each with an English text of about 3 KB, in
// pieces, so that the test never holds the whole file.
void WriteBigRecords(const std::string& Path, int Count, bool WithRussian) {
  std::ofstream out(Path, std::ios::binary);
  out << "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n<Texts>\r\n";
  const std::string english(3000, 'e');
  for (int i = 0; i < Count; ++i)
    out << "  <Text>\r\n    <Tag>key" << i << "</Tag>\r\n    <English>" << english
        << "</English>\r\n    <Russian>" << (WithRussian ? "\xCC\xE5\xF7 " + std::to_string(i) : "")
        << "</Russian>\r\n  </Text>\r\n";
  out << "</Texts>\r\n";
}

} // namespace

TEST_F(TFaultRun, FileOfSeveralHundredMegabytes) {
  if (!SlowTestsWanted())
    GTEST_SKIP() << "set TAGCARRY_SLOW_TESTS=1 to run it";
  constexpr int Records = 100000; // about 300 MB
  Scratch.Folder("new/data");
  Scratch.Folder("old/data");
  WriteBigRecords(NewPath("data/big.xml"), Records, false);
  WriteBigRecords(OldPath("data/big.xml"), Records, true);

  const TChildOutcome outcome = Run({}, std::chrono::minutes(30));
  ExpectFinished(outcome);
  EXPECT_TRUE(
      LogHas(outcome, "В старой версии: big.xml найдено " + std::to_string(Records) + " тегов"));
  EXPECT_TRUE(LogHas(outcome, "Изменены " + std::to_string(Records) + " тегов"));
  EXPECT_TRUE(LogHas(outcome, "Результат: " + ResultPath("data/big.xml") + "  .....ok"));
}

} // namespace tagcarry
