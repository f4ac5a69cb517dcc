/*
 * Saves single markup nodes to a stream that keeps each write as a separate piece, so the tests
 * fix how the output is split as well as its bytes. The table holds factories that build a fresh
 * node for each case, the indent to pass and the pieces expected. A last test saves without a
 * document and checks that neither the nodes nor an unrelated document change.
 */
#include "WriterTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace tagcarry {

namespace {

using Pieces = std::vector<std::string>;

// Holds a factory instead of a node because test parameters are copied, which a unique_ptr does
// not allow.
struct MarkupCase {
  const char* Title;
  std::function<std::unique_ptr<TXmlElem>()> Make;
  std::string Indent;
  Pieces Expected;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const MarkupCase& Case, std::ostream* Out) {
  *Out << Case.Title;
}

// The value is captured by copy, since the factory runs long after this call has returned.
template <class T> std::function<std::unique_ptr<TXmlElem>()> Node(std::string Value) {
  return [Value] {
    auto node = std::make_unique<T>(nullptr);
    node->Value = Value;
    return node;
  };
}

// Sets all three fields, so an empty Encoding replaces the default and leaves that attribute out
// of the output.
std::function<std::unique_ptr<TXmlElem>()> Header(std::string Version, std::string Encoding,
                                                  bool Standalone) {
  return [=] {
    auto header = std::make_unique<TXmlElemHeader>();
    header->Version = Version;
    header->Encoding = Encoding;
    header->Standalone = Standalone;
    return header;
  };
}

std::function<std::unique_ptr<TXmlElem>()>
Sheet(std::vector<std::pair<std::string, std::string>> Attributes) {
  // Copies the whole list into the factory; the loop adds the pairs in their given order, which
  // the output must keep.
  return [=] {
    auto sheet = std::make_unique<TXmlElemSheet>(nullptr);
    for (const auto& [name, value] : Attributes)
      sheet->Props().Add(name, value);
    return sheet;
  };
}

class MarkupForms : public testing::TestWithParam<MarkupCase> {
protected:
  TXmlDocument Document; // installs the escaping hooks
};

// Each node is written as the pieces given and reports its progress once, at the end.
TEST_P(MarkupForms, WriteTheirPiecesAndReportOnce) {
  std::unique_ptr<TXmlElem> node = GetParam().Make();
  TPieceStream stream;
  std::vector<std::size_t> writesAtReport;
  Document.OnSaveProgress = [&](TXmlDocument*, std::int64_t, std::int64_t) {
    // Notes how many writes had been made when the report came, which shows both the number of
    // reports and their timing.
    writesAtReport.push_back(stream.Pieces.size());
  };
  node->SaveToStream(stream, GetParam().Indent, &Document);
  EXPECT_EQ(stream.Pieces, GetParam().Expected);
  // The braces build a list of one element, not a list of that length. A comment written in 3
  // pieces must give {3}: a second report would add an entry, and an early one would hold a
  // smaller number.
  EXPECT_EQ(writesAtReport, std::vector<std::size_t>{GetParam().Expected.size()});
}

// An empty value is not written at all, so an empty comment gives two pieces and not three.
// Declarations, doctypes and stylesheets go out as one piece. The titles also become test names,
// so they must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Kinds, MarkupForms,
    testing::Values(
        MarkupCase{"EmptyComment", Node<TXmlElemComment>(""), "", {"<!--", "-->\r\n"}},
        MarkupCase{"CommentIsNotEscaped",
                   Node<TXmlElemComment>(" a - b -- <&> "),
                   "  ",
                   {"  <!--", " a - b -- <&> ", "-->\r\n"}},
        MarkupCase{"CDataIsNotEscaped",
                   Node<TXmlElemCData>("x < y & z"),
                   " ",
                   {" <![CDATA[", "x < y & z", "]]>\r\n"}},
        MarkupCase{"EmptyCData", Node<TXmlElemCData>(""), "", {"<![CDATA[", "]]>\r\n"}},
        MarkupCase{"DefaultDeclaration",
                   [] { return std::make_unique<TXmlElemHeader>(); },
                   "",
                   {"<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\r\n"}},
        MarkupCase{"DeclarationWithoutEncoding",
                   Header("1.0", "", false),
                   "",
                   {"<?xml version=\"1.0\"?>\r\n"}},
        MarkupCase{"StandaloneComesAfterEncodingAndNothingIsEscaped",
                   Header("1<0", "a&b", true),
                   " ",
                   {" <?xml version=\"1<0\" encoding=\"a&b\" standalone=\"yes\"?>\r\n"}},
        MarkupCase{"DocTypeIgnoresTheIndentAndIsNotEscaped",
                   Node<TXmlElemDocType>("html [<!ENTITY a \"&b;\">]"),
                   "  ",
                   {"<!DOCTYPE html [<!ENTITY a \"&b;\">]>\r\n"}},
        MarkupCase{
            "StylesheetEscapesItsAttributesInOrder",
            Sheet({{"type", "text/xsl"}, {"href", "a.xsl?b=1&c=<2>"}}),
            " ",
            {" <?xml-stylesheet type=\"text/xsl\" href=\"a.xsl?b=1&#38;c=&#60;2&#62;\"?>\r\n"}},
        MarkupCase{"StylesheetWithoutAttributes", Sheet({}), "", {"<?xml-stylesheet?>\r\n"}}),
    [](const auto& info) { return std::string(info.param.Title); });

TEST(MarkupWriters, WriteTheSameBytesEveryTimeWithoutADocument) {
  // Built only to install the escaping; the saves below get a null document.
  TXmlDocument document;
  TXmlElemSheet sheet(nullptr);
  sheet.Props().Add("href", "&");
  TXmlElemHeader header;
  header.Encoding = "";
  TPieceStream stream;
  sheet.SaveToStream(stream, "", nullptr);
  header.SaveToStream(stream, "", nullptr);
  sheet.SaveToStream(stream, "", nullptr);
  EXPECT_EQ(stream.Text(), "<?xml-stylesheet href=\"&#38;\"?>\r\n<?xml version=\"1.0\"?>\r\n"
                           "<?xml-stylesheet href=\"&#38;\"?>\r\n");
  // Escaping applies to the output alone. Had it changed the stored value, the second save would
  // have started from "&#38;" instead of "&".
  EXPECT_EQ(sheet.Props().Item(0)->Value, "&");
  // A save that is not given this document must not move its position.
  EXPECT_EQ(document.SavePosition, 0);
}

} // namespace

} // namespace tagcarry
