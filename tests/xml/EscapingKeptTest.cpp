#include "ReaderTestSupport.h"
#include "WriterTestSupport.h"

#include <gtest/gtest.h>

#include <future>
#include <thread>

namespace tagcarry {

namespace {

// Holds a load or a save on its own thread at its first event until the test has switched
// the escaping off from the test's thread, then lets it finish.
class SwitchedMidway : public testing::Test {
protected:
  TXmlDocument Worked;

  ~SwitchedMidway() override { Switcher.SetEncodeDecode(true); }

  // What the worker's listener calls: the first call waits for the switch.
  void Pause() {
    if (Paused)
      return;
    Paused = true;
    Reached.set_value();
    Go.get_future().wait();
  }

  // Runs Work on a thread of its own and switches the escaping off while it is paused.
  template <class TWork> void RunSwitching(TWork Work) {
    std::thread worker(Work);
    Reached.get_future().wait();
    Switcher.SetEncodeDecode(false);
    ASSERT_EQ(DecodeHook, &PlainDecode);
    Go.set_value();
    worker.join();
    EXPECT_TRUE(Paused);
  }

private:
  TXmlDocument Switcher; // another document, whose switch is process-wide
  std::promise<void> Reached, Go;
  bool Paused = false;
};

TEST_F(SwitchedMidway, ALoadUnescapesToItsEndAsItStarted) {
  Worked.OnTagParsed = [this](TXmlDocument*, const std::string&) { Pause(); };
  const auto input = StreamOf("<r><a>&amp;</a><b x=\"&lt;\">&amp; &#65;</b></r>");
  RunSwitching([&] { Worked.LoadFromStream(*input); });
  const TXmlElem& b = *Worked.Root().Items().Item(1);
  EXPECT_EQ(b.Value, "& A");
  EXPECT_EQ(b.PropsIfAny()->ValueOf("x", ""), "<");
}

TEST_F(SwitchedMidway, ASaveEscapesToItsEndAsItStarted) {
  Worked.Root().SetName("r");
  AddElement(Worked.Root(), "a", "<");
  TXmlElemClassic& b = *AddElement(Worked.Root(), "b", "&");
  b.Props().Add("x", "\"");
  AddNode<TXmlElemText>(*AddElement(Worked.Root(), "c"), "'");
  Worked.OnSaveProgress = [this](TXmlDocument*, std::int64_t Position, std::int64_t) {
    if (Position > 0)
      Pause();
  };
  TMemoryStream output;
  RunSwitching([&] { Worked.SaveToStream(output); });
  EXPECT_EQ(output.ToString(), "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\r\n"
                               "<r>\r\n"
                               " <a>&#60;</a>\r\n"
                               " <b x=\"&#34;\">&#38;</b>\r\n"
                               " <c>\r\n"
                               "  &#39;\r\n"
                               " </c>\r\n"
                               "</r>\r\n");
}

// The escaping a carried text takes outside any save follows the process-wide switch.
TEST(AppendEscaped, EscapesAsASaveStartingNowWould) {
  TXmlDocument document;
  std::string escaped;
  AppendEscaped("<&>", escaped);
  document.SetEncodeDecode(false);
  AppendEscaped("<&>", escaped);
  document.SetEncodeDecode(true);
  EXPECT_EQ(escaped, "&#60;&#38;&#62;<&>");
}

} // namespace

} // namespace tagcarry
