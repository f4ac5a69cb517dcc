/*
 * Runs the readers of comments, CDATA sections, declarations, doctypes and stylesheets straight on
 * a stream, without a document load around them. Tables pair an input with a node maker and the
 * expected text, which is a node summary for good input and an error message for bad input. The
 * closing test passes a document in and records the events it raises while a doctype is read.
 */
#include "ReaderTestSupport.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace tagcarry {

namespace {

using NodeMaker = std::unique_ptr<TXmlElem> (*)();

// Gives the node no parent. Each instance has the same plain function type, so the makers fit in
// one table column.
template <class T> std::unique_ptr<TXmlElem> Make() {
  return std::make_unique<T>(nullptr);
}
// The declaration's constructor is called without a parent, so the template above does not fit it.
std::unique_ptr<TXmlElem> MakeHeader() {
  return std::make_unique<TXmlElemHeader>();
}

const NodeMaker Comment = Make<TXmlElemComment>;
const NodeMaker CData = Make<TXmlElemCData>;
const NodeMaker Header = MakeHeader;
const NodeMaker DocType = Make<TXmlElemDocType>;
const NodeMaker Sheet = Make<TXmlElemSheet>;

struct MarkupCase {
  NodeMaker Kind;
  std::string Input;
  std::string Expected; // the node's summary, or the error message
};

void PrintTo(const MarkupCase& Case, std::ostream* Out) {
  *Out << Case.Input;
}

class MarkupReading : public testing::TestWithParam<MarkupCase> {
protected:
  // Not passed to the reader. Building it installs the process-wide unescaping, which the cases
  // with &lt; and &amp; in attribute values rely on.
  TXmlDocument Document;
};

// Every construct is followed by more data: the reader must stop right after its ">".
TEST_P(MarkupReading, ReadsTheNodeAndStopsAfterIt) {
  const MarkupCase& c = GetParam();
  // The extra element gives the reader something to overrun into. The position check below then
  // fails if even one byte of it stays consumed.
  auto stream = StreamOf(c.Input + "<next/>");
  std::unique_ptr<TXmlElem> node = c.Kind();
  node->LoadFromStream(*stream, nullptr);
  EXPECT_EQ(Summary(*node), c.Expected);
  // Markup nodes have no name, and reading must not give them one.
  EXPECT_EQ(node->Name(), "");
  EXPECT_EQ(stream->Position(), static_cast<std::int64_t>(c.Input.size()));
}

// The summary wraps a CDATA value in "<![" and "]>", so "<![CDATA[a]]]>" with the value "a]" shows
// as "<![a]]>". Neither "]]" nor "]>" alone ends a section; both stay in the value.
INSTANTIATE_TEST_SUITE_P(
    CommentsAndCData, MarkupReading,
    testing::Values(MarkupCase{Comment, "<!---->", "<!---->"},
                    MarkupCase{Comment, "<!-- a - b -- c -->", "<!-- a - b -- c -->"},
                    MarkupCase{Comment, "<!--<a>&lt;-->", "<!--<a>&lt;-->"},
                    MarkupCase{Comment, "<!--a-->", "<!--a-->"},
                    // A run of closer bytes ends the node at its last three.
                    MarkupCase{Comment, "<!-- a --->", "<!-- a --->"},
                    MarkupCase{Comment, "<!--a----->", "<!--a----->"},
                    MarkupCase{Comment, "<!--a---b-->", "<!--a---b-->"},
                    MarkupCase{CData, "<![CDATA[]]>", "<![]>"},
                    MarkupCase{CData, "<![CDATA[x < y & z]]>", "<![x < y & z]>"},
                    MarkupCase{CData, "<![CDATA[a]b]]>", "<![a]b]>"},
                    MarkupCase{CData, "<![CDATA[a]]]>", "<![a]]>"},
                    MarkupCase{CData, "<![CDATA[a]]b]>]]>", "<![a]]b]>]>"}));

// Attribute names match in either case, but the value YES does not count as yes. An attribute
// missing from the text leaves its field empty instead of at the default of a new declaration:
// with only an encoding given, the version reads as "". In a doctype, a ">" inside brackets does
// not end the node, yet brackets are not counted as nested: "[a[b]c>" ends at its ">" after a
// single "]".
INSTANTIATE_TEST_SUITE_P(
    Declarations, MarkupReading,
    testing::Values(
        MarkupCase{Header, "<?xml version=\"1.0\"?>", "<?1.0,,no?>"},
        MarkupCase{Header, "<?xml version='1.1' encoding='windows-1251' standalone='yes'?>",
                   "<?1.1,windows-1251,yes?>"},
        MarkupCase{Header, "<?xml\r\n VERSION='1.0' Standalone='YES' other='x' ?>", "<?1.0,,no?>"},
        MarkupCase{Header, "<?xml encoding='&lt;'?>", "<?,<,no?>"},
        MarkupCase{DocType, "<!DOCTYPE   html \r\n >", "<!DOCTYPE html>"},
        MarkupCase{DocType, "<!DOCTYPE r [<!ENTITY a '>'>]>", "<!DOCTYPE r [<!ENTITY a '>'>]>"},
        MarkupCase{DocType, "<!DOCTYPE r [a[b]c>", "<!DOCTYPE r [a[b]c>"},
        MarkupCase{Sheet, "<?xml-stylesheet type='text/xsl' href=\"a&amp;b.xsl\"?>",
                   "<?sheet[type='text/xsl' href='a&b.xsl']?>"},
        MarkupCase{Sheet, "<?xml-stylesheet?>", "<?sheet?>"}));

// The values end up in the declaration's own fields, so its attribute list must be empty after the
// load.
TEST(MarkupReader, DeclarationKeepsNoAttributes) {
  TXmlDocument document;
  TXmlElemHeader header;
  header.LoadFromStream(*StreamOf("<?xml version='1.0' encoding='a'?>"), nullptr);
  EXPECT_EQ(header.Props().Count(), 0);
}

// A separate suite name keeps the error table away from the test for good input, while the fixture
// and the case type are shared.
class MarkupErrors : public MarkupReading {};

TEST_P(MarkupErrors, FailWithTheirMessage) {
  const MarkupCase& c = GetParam();
  std::unique_ptr<TXmlElem> node = c.Kind();
  // A load that does not fail yields "no error", which matches none of the expected messages, so a
  // missing failure is reported as a difference.
  EXPECT_EQ(InvalidMessage([&] { node->LoadFromStream(*StreamOf(c.Input), nullptr); }), c.Expected);
}

// Openers are compared byte by byte and with regard to case, so "<?xmL" fails at its fifth byte
// and the message names both the expected and the found character. Messages are compared whole,
// prefix included.
INSTANTIATE_TEST_SUITE_P(
    Markup, MarkupErrors,
    testing::Values(
        MarkupCase{Comment, "<!-x", "Invalid Comment: Expected - Found x"},
        MarkupCase{Comment, "<!--abc", "Invalid Comment: Unexpected end of data"},
        MarkupCase{Comment, "<!--a--", "Invalid Comment: Unexpected end of data"},
        MarkupCase{Comment, "<!-", "Invalid Comment: Unexpected end of data"},
        MarkupCase{CData, "<![cdata[", "Invalid CDATA: Expected C Found c"},
        MarkupCase{CData, "<![CDATA[abc]]", "Invalid CDATA: Unexpected end of data"},
        MarkupCase{Header, "<?xmL", "Invalid Header: Expected l Found L"},
        MarkupCase{Header, "<?xml version='1.0'/>", "Invalid Header: Expected ? Found /"},
        MarkupCase{Header, "<?xml version='1.0'>", "Invalid Header: Expected ? Found >"},
        MarkupCase{Header, "<?xml version='1.0'?x", "Invalid Header: Expected > Found x"},
        MarkupCase{Header, "<?xml version='1.0'", "Invalid Comment: Unexpected end of data"},
        MarkupCase{Header, "<?xml version=1?>",
                   "Invalid XML Element: Unexpected character in property declaration. Expecting "
                   "\" or ' but 1 found."},
        MarkupCase{DocType, "<!DOCTYPe r>", "Invalid Header: Expected E Found e"},
        MarkupCase{DocType, "<!DOCTYPE r [>", "Invalid Comment: Unexpected end of data"},
        MarkupCase{Sheet, "<?xml-stylesheet href='a'>", "Invalid Stylesheet: Expected ? Found >"},
        MarkupCase{Sheet, "<?xml-stylesheet href='a'?]", "Invalid Stylesheet: Expected > Found ]"},
        MarkupCase{Sheet, "<?xml-styleshee", "Invalid Stylesheet: Unexpected end of data"},
        MarkupCase{Sheet, "<?xml-stylesheet href='a'",
                   "Invalid Stylesheet: Unexpected end of data"}));

// Given a document, a markup reader reports each block it reads and the value it read.
TEST(MarkupReader, ReportsToADocumentWhenGivenOne) {
  TXmlDocument document;
  std::vector<std::pair<std::int64_t, std::int64_t>> progress;
  std::vector<std::string> values;
  document.OnLoadProgress = [&](TXmlDocument*, std::int64_t Position, std::int64_t Total) {
    progress.emplace_back(Position, Total);
  };
  document.OnValueParsed = [&](TXmlDocument*, const std::string& Name, const std::string& Value) {
    values.push_back(Name + "|" + Value);
  };
  // The doctype takes 10 + 1100 + 2 = 1112 bytes and the root 4 more, which makes the total of
  // 1116. The length forces a second block.
  const std::string doctype = "<!DOCTYPE " + std::string(1100, 'd') + " >";
  TXmlElemDocType node(nullptr);
  node.LoadFromStream(*StreamOf(doctype + "<r/>"), &document);
  // The last report gives 1116 although the doctype ends at 1112: progress follows the blocks
  // fetched from the stream, not the end of the markup.
  EXPECT_EQ(progress,
            (std::vector<std::pair<std::int64_t, std::int64_t>>{{1025, 1116}, {1116, 1116}}));
  // The event gets an empty name and the raw text with its blanks at both ends. The node's own
  // value, checked next, is trimmed.
  EXPECT_EQ(values, std::vector<std::string>{"| " + std::string(1100, 'd') + " "});
  EXPECT_EQ(node.Value, std::string(1100, 'd'));
}

} // namespace

} // namespace tagcarry
