// Bad XML in bulk: every way of cutting a real-looking file short and every single-byte
// corruption of a small one either loads or fails with one of the library's own messages,
// and whatever loads survives the fuzz targets' round-trip check. A crash, a hang or a
// sanitizer report fails the suite on its own.

#include "DocumentBytes.h"
#include "FuzzChecks.h"

#include "tests/support/FileBytes.h"

#include <gtest/gtest.h>

#include <array>
#include <string_view>

namespace tagcarry {

namespace {

// The message prefixes of the library's failures.
constexpr std::array<std::string_view, 6> LibraryMessages = {
    "Invalid XML Element: ", "Invalid Comment: ",    "Invalid CDATA: ",
    "Invalid Header: ",      "Invalid Stylesheet: ", "Invalid Document: "};

bool IsLibraryMessage(const std::string& Message) {
  for (const std::string_view prefix : LibraryMessages)
    if (Message.starts_with(prefix))
      return true;
  return false;
}

// A translation file as mods ship them: declaration, comments, a stylesheet, attributes,
// nested groups, entities, CDATA and Windows-1251 texts.
const std::string RealLooking =
    "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n"
    "<!-- Texts of the mod, version 2 -->\r\n"
    "<?xml-stylesheet type=\"text/xsl\" href=\"texts.xsl\"?>\r\n"
    "<Texts lang=\"ru\" version='2'>\r\n"
    "  <Group name=\"items\">\r\n"
    "    <Text id=\"1\">\r\n"
    "      <Tag>item_sword</Tag>\r\n"
    "      <English>Sword &amp; shield</English>\r\n"
    "      <Russian>\xCC\xE5\xF7 &#150; \xF9\xE8\xF2</Russian>\r\n"
    "    </Text>\r\n"
    "    <Text id=\"2\">\r\n"
    "      <Tag>item_bow</Tag>\r\n"
    "      <English>Bow &lt;long&gt;</English>\r\n"
    "      <Russian></Russian>\r\n"
    "    </Text>\r\n"
    "  </Group>\r\n"
    "  <!-- dialogs -->\r\n"
    "  <Group name=\"dialogs\">\r\n"
    "    <Text><Tag>dlg_hello</Tag><English>Hello, &quot;friend&quot;</English>"
    "<Russian>\xCF\xF0\xE8\xE2\xE5\xF2</Russian></Text>\r\n"
    "    <Text><Tag>dlg_raw</Tag><English><![CDATA[<b>bold</b> & more]]></English>"
    "<Russian/></Text>\r\n"
    "    <p:Text p:id=\"3\"><Tag>dlg_ns</Tag><Russian>x &#8217; y</Russian></p:Text>\r\n"
    "  </Group>\r\n"
    "</Texts>\r\n";

const std::string Small = "<?xml version=\"1.0\"?>\r\n"
                          "<!--c--><a x=\"1\" p:y='&lt;'>\r\n"
                          " <Tag>k</Tag><Russian>t &amp; &#65;</Russian>\r\n"
                          " <b/><![CDATA[d]]>e\r\n"
                          "</a>\r\n";

// Loads Bytes; a failure must be the library's own. Gives the failure's message, or
// nothing when the load succeeded.
std::optional<std::string> LoadOrLibraryFailure(std::string_view Bytes) {
  TXmlDocument document;
  const TLoadOutcome outcome = LoadBytes(document, Bytes);
  if (outcome.Failure) {
    EXPECT_TRUE(IsLibraryMessage(*outcome.Failure)) << *outcome.Failure;
  }
  return outcome.Failure;
}

} // namespace

TEST(BadXmlInBulk, EveryTruncationLoadsOrFailsAndCutsInsideTheRootFail) {
  const std::size_t rootStart = RealLooking.find("<Texts");
  const std::size_t rootEnd = RealLooking.rfind("</Texts>") + 8;
  for (std::size_t cut = 0; cut <= RealLooking.size(); ++cut) {
    SCOPED_TRACE("cut after " + std::to_string(cut) + " bytes");
    const std::string_view bytes = std::string_view(RealLooking).substr(0, cut);
    const std::optional<std::string> failure = LoadOrLibraryFailure(bytes);
    if (cut > rootStart && cut < rootEnd) {
      EXPECT_TRUE(failure) << "a file cut inside its root element loaded";
    }
    if (cut >= rootEnd) {
      EXPECT_FALSE(failure) << *failure;
    }
    if (const auto broken = CheckDocumentRoundTrip(bytes))
      ADD_FAILURE() << *broken;
  }
}

TEST(BadXmlInBulk, EverySingleByteCorruptionLoadsOrFails) {
  std::string bytes = Small;
  for (std::size_t at = 0; at < Small.size(); ++at) {
    for (int value = 0; value < 256; ++value) {
      if (static_cast<char>(value) == Small[at])
        continue;
      bytes[at] = static_cast<char>(value);
      LoadOrLibraryFailure(bytes);
      if (const auto broken = CheckDocumentRoundTrip(bytes))
        ADD_FAILURE() << "byte " << at << " set to " << value << ": " << *broken;
    }
    bytes[at] = Small[at];
  }
}

// A file cut off after a complete declaration or comment, before its root element, used to
// load as an empty document, which a run rewrote as an empty one and reported as done
// (reproducer: regressions/cut-between-prolog-and-root.xml).
TEST(BadXmlInBulk, CutsBetweenThePrologAndTheRootFail) {
  const std::string reproducer =
      ReadBytes(std::string(TAGCARRY_REGRESSIONS_DIR) + "/cut-between-prolog-and-root.xml");
  ASSERT_FALSE(reproducer.empty());
  EXPECT_TRUE(LoadOrLibraryFailure(reproducer)) << "the reproducer loaded";
  const std::size_t rootStart = RealLooking.find("<Texts");
  for (std::size_t cut = 1; cut <= rootStart; ++cut) {
    const std::string_view bytes = std::string_view(RealLooking).substr(0, cut);
    SCOPED_TRACE("cut after " + std::to_string(cut) + " bytes");
    EXPECT_TRUE(LoadOrLibraryFailure(bytes)) << "a file cut before its root element loaded";
  }
}

} // namespace tagcarry
