/*
 * Checks the XML reader and writer together: text is loaded into a TXmlDocument, saved to a memory
 * stream, and the bytes are compared with the expected ones. LoadAndSave does this for most tests;
 * those that need a file or one document loaded twice spell the steps out. Comparing bytes rather
 * than trees also covers line ends, quotes, indentation and the form of references. The last suite
 * leaves the document out and runs EntityEncode and EntityDecode on plain strings.
 */
#include "WriterTestSupport.h"

#include "tests/support/RecordFiles.h"
#include "tests/support/TempTree.h"

#include <gtest/gtest.h>

namespace tagcarry {

namespace {

// Loads Text into a new document and gives what the document saves.
std::string LoadAndSave(const std::string& Text) {
  TMemoryStream in;
  in.Write(Text.data(), static_cast<std::int64_t>(Text.size()));
  // Writing leaves the position at the end, and the load starts from wherever the stream stands.
  in.Seek(0);
  TXmlDocument doc;
  doc.LoadFromStream(in);
  TMemoryStream out;
  doc.SaveToStream(out);
  return out.ToString();
}

TEST(RoundTrip, CompactInputComesOutInTheWritersLayout) {
  // An element holding just text stays on one line, one with child elements is spread over
  // several, and <empty/> is written as a pair of tags.
  EXPECT_EQ(LoadAndSave("<root><item id='1'>Hello</item><empty/></root>"),
            "<root>\r\n"
            " <item id=\"1\">Hello</item>\r\n"
            " <empty></empty>\r\n"
            "</root>\r\n");
}

// A translation file indented by Unit per level, as the carry-over reads and writes them.
std::string TranslationFile(const std::string& Unit) {
  return SwordFile(Sword, {"", Unit});
}

TEST(RoundTrip, TranslationFileIsReindentedOneBlankPerLevel) {
  // Two blanks or a tab per level both come out as one blank: the indentation read is not kept.
  EXPECT_EQ(LoadAndSave(TranslationFile("  ")), TranslationFile(" "));
  EXPECT_EQ(LoadAndSave(TranslationFile("\t")), TranslationFile(" "));
}

TEST(RoundTrip, PrefixedElementsKeepTheirPrefixes) {
  // No xmlns attribute declares p, x or q, and the load must accept them all the same.
  EXPECT_EQ(LoadAndSave("<p:a x:y='1'><p:b>t</p:b><q:c/></p:a>"), "<p:a x:y=\"1\">\r\n"
                                                                  " <p:b>t</p:b>\r\n"
                                                                  " <q:c></q:c>\r\n"
                                                                  "</p:a>\r\n");
}

TEST(RoundTrip, TextInTheWritersLayoutComesBackByteForByte) {
  // The text already has the writer's form, so a single changed byte fails the test. The reference
  // &#150; must stay a reference while the raw bytes \xCC\xE5\xF7 beside it stay raw, and the
  // blanks inside the comment must survive.
  const std::string text =
      "<?xml version=\"1.0\" encoding=\"windows-1251\" standalone=\"yes\"?>\r\n"
      "<!-- head -->\r\n"
      "<!DOCTYPE r [<!ENTITY e \"x\">]>\r\n"
      "<?xml-stylesheet type=\"text/xsl\" href=\"s.xsl?a=1&#38;b=2\"?>\r\n"
      "<r a=\"1 &#60; 2\" n:b=\"&#34;q&#34;\">\r\n"
      " <!--  keep  -->\r\n"
      " <p:e k=\"v\">x &#38; y &#150; \xCC\xE5\xF7 &#39;&#62;</p:e>\r\n"
      " <empty></empty>\r\n"
      " <c>\r\n"
      "  <![CDATA[<raw> & ]]>\r\n"
      "  <d>1</d>\r\n"
      " </c>\r\n"
      "</r>\r\n";
  EXPECT_EQ(LoadAndSave(text), text);
}

TEST(RoundTrip, SavedFileLoadsBackToTheSameBytes) {
  const TTempTree tree;
  const std::string path = tree.Path("round-trip.xml");
  TXmlDocument doc;
  doc.Root().SetName("r");
  AddElement(doc.Root(), "v", "a < b & \"c\" 'd' " + Sword)->Props().Add("k", "<&>");
  TMemoryStream first;
  doc.SaveToStream(first);
  doc.SaveToFile(path);
  TXmlDocument again;
  again.LoadFromFile(path);
  // The values are checked as well as the bytes: a load that left "&#60;" undecoded and a save
  // that copied it would still give equal bytes. Item(0) must be v although a line break and a
  // blank stand before it in the file, so indentation makes no node.
  EXPECT_EQ(again.Root().Items().Item(0)->Value, "a < b & \"c\" 'd' " + Sword);
  EXPECT_EQ(again.Root().Items().Item(0)->Props().ValueOf("k", ""), "<&>");
  TMemoryStream second;
  again.SaveToStream(second);
  EXPECT_EQ(second.ToString(), first.ToString());
}

struct RoundTripCase {
  // Becomes part of the test's name, so it must be unique in the suite and hold just letters,
  // digits and underscores.
  const char* Title;
  std::string Input;
  std::string Saved;
};

class SavedAsRead : public testing::TestWithParam<RoundTripCase> {};

TEST_P(SavedAsRead, GivesTheBytesExpected) {
  EXPECT_EQ(LoadAndSave(GetParam().Input), GetParam().Saved);
}

// Ends in CRLF as the writer ends a line, so the same string serves in the input and in the
// expected bytes.
const std::string Utf8Declaration = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, SavedAsRead,
    testing::Values(
        // The named reference every XML reader knows: read as the apostrophe, written back
        // as the writer writes one.
        RoundTripCase{"Apostrophe", Utf8Declaration + "<r a=\"it&apos;s\">it&apos;s</r>",
                      Utf8Declaration + "<r a=\"it&#39;s\">it&#39;s</r>\r\n"},
        // A file without a declaration gains none: one would name an encoding its texts
        // may not be in.
        RoundTripCase{"NoDeclaration", "<r>\xD0\x96</r>", "<r>\xD0\x96</r>\r\n"},
        RoundTripCase{"CommentOnly", "<!--c--><r/>", "<!--c-->\r\n<r></r>\r\n"},
        // A byte-order mark at the start is read past and written back.
        RoundTripCase{"ByteOrderMark", "\xEF\xBB\xBF" + Utf8Declaration + "<r>x</r>",
                      "\xEF\xBB\xBF" + Utf8Declaration + "<r>x</r>\r\n"},
        RoundTripCase{"ByteOrderMarkAlone", "\xEF\xBB\xBF<r>x</r>", "\xEF\xBB\xBF<r>x</r>\r\n"}),
    [](const testing::TestParamInfo<RoundTripCase>& Info) { return Info.param.Title; });

TEST(RoundTrip, ALoadForgetsTheMarkOfTheInputBefore) {
  // One document takes both loads: the second must drop the mark and also replace the first root,
  // since a single <r></r> is expected.
  TXmlDocument doc;
  for (const std::string input : {"\xEF\xBB\xBF<r/>", "<r/>"}) {
    TMemoryStream in;
    in.Write(input.data(), static_cast<std::int64_t>(input.size()));
    in.Seek(0);
    doc.LoadFromStream(in);
  }
  TMemoryStream out;
  doc.SaveToStream(out);
  EXPECT_EQ(out.ToString(), "<r></r>\r\n");
}

class EncodeThenDecode : public testing::TestWithParam<std::string> {};

// Escaping and unescaping fit together for every text without "&" before "#".
TEST_P(EncodeThenDecode, GivesTheTextAgain) {
  std::string text;
  EntityEncode(GetParam(), text);
  EntityDecode(text, false);
  EXPECT_EQ(text, GetParam());
}

// "&amp;" looks like a reference already, so its "&" must be escaped too, and decoding must undo
// one level only: a second pass would leave just "&".
INSTANTIATE_TEST_SUITE_P(Texts, EncodeThenDecode,
                         testing::Values("", "plain", "a < b > c", "Tom & Jerry", "\"'\"'", "&amp;",
                                         "&lt;&", "x&", "  two  blanks\r\n",
                                         "\xCC\xE5\xF7 & \xB8"));

} // namespace

} // namespace tagcarry
