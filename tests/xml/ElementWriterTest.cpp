/*
 * Builds small element trees in memory, saves them and compares the exact bytes, including
 * indentation, line ends and escaping. The fixture's Save passes no document, so tests about
 * progress call SaveToStream themselves. Stream also keeps the separate writes in Pieces, which
 * lets some tests check how the output is split up. Escaping goes through state that outlasts a
 * single save, so tests that change it put it back before they end.
 */
#include "WriterTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace tagcarry {

namespace {

using Pieces = std::vector<std::string>;

// Every test runs with the escaping a new document installs.
class ElementWriter : public testing::Test {
protected:
  TXmlDocument Document;
  TXmlElemClassic Root{nullptr};
  TPieceStream Stream;

  std::string Save(TXmlElem& Node, const std::string& Indent = "") {
    // Stream is not emptied first, so a test that compares the whole text should save only once.
    Node.SaveToStream(Stream, Indent, nullptr);
    return Stream.Text();
  }
};

TEST_F(ElementWriter, WritesTheRootAndItsChildrenPieceByPiece) {
  Root.SetName("root");
  AddElement(Root, "item", "Hello")->Props().Add("id", "1");
  AddElement(Root, "empty");

  // Progress is reported after a node and everything in it are written.
  std::vector<std::size_t> writesAtReport;
  Document.OnSaveProgress = [&](TXmlDocument*, std::int64_t, std::int64_t) {
    writesAtReport.push_back(Stream.Pieces.size());
  };
  Root.SaveToStream(Stream, "", &Document);

  // A start tag is split around its attributes: "<" and the name are one write, the attribute list
  // is another if there is one, and ">" comes with what follows.
  EXPECT_EQ(Stream.Pieces, (Pieces{"<root", ">\r\n", " <item", " id=\"1\"", ">Hello</item>\r\n",
                                   " <empty", "></empty>\r\n", "</root>\r\n"}));
  EXPECT_EQ(Stream.Size(), 63);
  // The item is finished after five writes, empty after seven and root after eight; reporting a
  // node before its children would have put root first.
  EXPECT_EQ(writesAtReport, (std::vector<std::size_t>{5, 7, 8}));
}

// A leaf's Value stays on the line of its tags, while an element with child nodes spreads over
// several. Here c is two levels down and gets two blanks.
TEST_F(ElementWriter, IndentsOneBlankPerLevelAndWritesTextNodesOnTheirOwnLines) {
  Root.SetName("a");
  AddNode<TXmlElemText>(Root, "x");
  AddElement(*AddElement(Root, "b"), "c", "v");
  AddNode<TXmlElemText>(Root, "y");
  EXPECT_EQ(Save(Root), "<a>\r\n x\r\n <b>\r\n  <c>v</c>\r\n </b>\r\n y\r\n</a>\r\n");
}

TEST_F(ElementWriter, StartsEveryLineWithTheIndentGiven) {
  Root.SetName("a");
  AddElement(Root, "b", "1");
  EXPECT_EQ(Save(Root, "  "), "  <a>\r\n   <b>1</b>\r\n  </a>\r\n");
}

TEST_F(ElementWriter, WritesTheDeepestNestingALoadAccepts) {
  Root.SetName("e");
  TXmlElem* deepest = &Root;
  // Root is level 1, so the loop adds MaxElementDepth - 1 elements and the deepest one is indented
  // by that many blanks.
  for (int level = 2; level <= MaxElementDepth; ++level)
    deepest = AddElement(*deepest, "e");
  deepest->Value = "v";
  const std::string text = Save(Root);
  const std::string indent(MaxElementDepth - 1, ' ');
  EXPECT_NE(text.find("\r\n" + indent + "<e>v</e>\r\n" + indent.substr(1) + "</e>\r\n"),
            std::string::npos);
  // The last eight bytes are a line break, the four-byte end tag and another line break, so the
  // root's end tag has no indent.
  EXPECT_EQ(text.substr(text.size() - 8), "\r\n</e>\r\n");
}

struct ElementCase {
  const char* Title;
  std::function<void(TXmlElem&)> Build;
  std::string Expected;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const ElementCase& Case, std::ostream* Out) {
  *Out << Case.Title;
}

// ElementWriter already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class ElementForms : public ElementWriter, public testing::WithParamInterface<ElementCase> {};

TEST_P(ElementForms, WriteAsLaidOut) {
  GetParam().Build(Root);
  EXPECT_EQ(Save(Root), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ElementForms,
    testing::Values(ElementCase{"EmptyLeafGetsAnExplicitEndTag", [](auto& e) { e.SetName("e"); },
                                "<e></e>\r\n"},
                    ElementCase{"NamelessElement", [](auto&) {}, "<></>\r\n"},
                    ElementCase{"ValueIsEscapedNameIsNot",
                                [](auto& e) {
                                  e.SetName("a&b");
                                  e.Value = "1 < 2 & \"q\" 'a' >";
                                },
                                "<a&b>1 &#60; 2 &#38; &#34;q&#34; &#39;a&#39; &#62;</a&b>\r\n"},
                    ElementCase{"ValueKeepsItsLineBreaks",
                                [](auto& e) {
                                  e.SetName("e");
                                  e.Value = "l1\r\nl2";
                                },
                                "<e>l1\r\nl2</e>\r\n"},
                    ElementCase{"ValueIsDroppedWhenThereAreChildren",
                                [](auto& e) {
                                  e.SetName("e");
                                  e.Value = "lost";
                                  AddElement(e, "c");
                                },
                                "<e>\r\n <c></c>\r\n</e>\r\n"},
                    ElementCase{"LoneTextChildTakesThreeLines",
                                [](auto& e) {
                                  e.SetName("e");
                                  // Text held in a child node gets its own line; as the element's
                                  // Value the same "t" would stay between the tags.
                                  AddNode<TXmlElemText>(e, "t");
                                },
                                "<e>\r\n t\r\n</e>\r\n"},
                    ElementCase{"EmptyTextChildWritesNothing",
                                [](auto& e) {
                                  e.SetName("e");
                                  // The empty text adds no line but still counts as a child, so
                                  // the two tags stay on separate lines.
                                  AddNode<TXmlElemText>(e, "");
                                },
                                "<e>\r\n</e>\r\n"},
                    ElementCase{"PrefixedElementKeepsItsPrefixInBothTags",
                                [](auto& e) {
                                  e.SetName("a");
                                  e.NameSpace = "p";
                                  AddElement(e, "b", "x")->NameSpace = "q";
                                },
                                "<p:a>\r\n <q:b>x</q:b>\r\n</p:a>\r\n"},
                    ElementCase{
                        "AttributesInOrderWithDuplicatesPrefixesAndEmptyValues",
                        [](auto& e) {
                          e.SetName("e");
                          e.Props().Add("id", "1");
                          e.Props().Add("id", "2");
                          e.Props().Add("x", "a<\"b\"")->NameSpace = "p";
                          e.Props().Add("empty", "");
                        },
                        "<e id=\"1\" id=\"2\" p:x=\"a&#60;&#34;b&#34;\" empty=\"\"></e>\r\n"}),
    [](const auto& info) { return std::string(info.param.Title); });

TEST_F(ElementWriter, WritesValuesAsStoredWhenEscapingIsOff) {
  // Save hands over no document, yet this setting reaches it: the switch acts on state outside the
  // document, which is why it is turned on again below.
  Document.SetEncodeDecode(false);
  Root.SetName("e");
  Root.Value = "<&>";
  Root.Props().Add("a", "\"");
  AddNode<TXmlElemText>(*AddElement(Root, "t"), "'&'");
  EXPECT_EQ(Save(Root), "<e a=\"\"\">\r\n <t>\r\n  '&'\r\n </t>\r\n</e>\r\n");
  Document.SetEncodeDecode(true);
}

TEST_F(ElementWriter, WritesValuesThroughAnEscapingRoutineOfTheCallersOwn) {
  const TEncodeRoutine installed = EncodeHook;
  // Appends to Dest, so text already there stays in front. It escapes nothing itself, and "<"
  // coming out as "[<]" shows that no other escaping is applied.
  EncodeHook = [](std::string_view Source, std::string& Dest) {
    Dest += '[';
    Dest += Source;
    Dest += ']';
  };
  Root.SetName("e");
  Root.Props().Add("a", "<");
  AddElement(Root, "t", "&");
  AddNode<TXmlElemText>(Root, "x");
  const std::string saved = Save(Root);
  EncodeHook = installed;
  EXPECT_EQ(saved, "<e a=\"[<]\">\r\n <t>[&]</t>\r\n [x]\r\n</e>\r\n");
}

TEST_F(ElementWriter, TextNodeWithoutValueStillReportsProgress) {
  TXmlElemText text(nullptr);
  int reports = 0;
  Document.OnSaveProgress = [&](TXmlDocument*, std::int64_t, std::int64_t) { ++reports; };
  text.SaveToStream(Stream, " ", &Document);
  EXPECT_TRUE(Stream.Pieces.empty());
  EXPECT_EQ(reports, 1);
}

TEST_F(ElementWriter, WritingLeavesLeavesWithoutLists) {
  Root.SetName("a");
  TXmlElem* leaf = AddElement(Root, "b", "v");
  Save(Root);
  // Null here means that the save looked for the leaf's lists without creating them.
  EXPECT_EQ(leaf->ItemsIfAny(), nullptr);
  EXPECT_EQ(leaf->PropsIfAny(), nullptr);
}

TEST_F(ElementWriter, AttributeListIsOneWriteOrNone) {
  TXmlProps props;
  props.SaveToStream(Stream);
  props.Add("a", "1");
  props.SaveToStream(Stream);
  props.Clear();
  props.SaveToStream(Stream);
  props.Add("b", "&")->NameSpace = "n";
  props.Add("c", "");
  props.SaveToStream(Stream);
  // Four saves give two pieces: the empty list and the cleared one write nothing, and b and c
  // share one write.
  EXPECT_EQ(Stream.Pieces, (Pieces{" a=\"1\"", " n:b=\"&#38;\" c=\"\""}));
}

TEST_F(ElementWriter, AttributeTextAppendsToABuffer) {
  TXmlProps props;
  TXmlProp& prop = *props.Add("href", "a.xsl?x=1&y='2'");
  EXPECT_EQ(prop.SaveToString(), " href=\"a.xsl?x=1&#38;y=&#39;2&#39;\"");
  std::string buffer = "<x";
  prop.NameSpace = "xml";
  // The "<x" already in the buffer is kept, and the blank before the attribute is part of its own
  // text. The prefix was set after Add, so it is read at the time of writing.
  prop.AppendTo(buffer);
  EXPECT_EQ(buffer, "<x xml:href=\"a.xsl?x=1&#38;y=&#39;2&#39;\"");
}

} // namespace

} // namespace tagcarry
