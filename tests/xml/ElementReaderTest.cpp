#include "ReaderTestSupport.h"

#include <gtest/gtest.h>

namespace tagcarry {

namespace {

using ReadCase = TextCase; // the tree's summary, or the error message

// A document exists in every test: creating one installs the entity decoding.
class ElementReading : public testing::TestWithParam<ReadCase> {
protected:
  TXmlDocument Document;
};

TEST_P(ElementReading, GivesTheTree) {
  EXPECT_EQ(ReadElement(GetParam().Input), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Elements, ElementReading,
    testing::Values(
        ReadCase{"<a/>", "a"}, ReadCase{"<a />", "a"}, ReadCase{"<a></a>", "a"},
        ReadCase{"<a>  \r\n  </a>", "a"}, ReadCase{"<></>", ""},
        ReadCase{"<a><b>t</b><c/></a>", "a(b=\"t\" c)"},
        ReadCase{"<\xC8\xEC\xFF>x</\xC8\xEC\xFF>", "\xC8\xEC\xFF=\"x\""},
        // The prefix is the part before the last colon; the end tag repeats the whole name.
        ReadCase{"<p:a/>", "p:a"}, ReadCase{"<p:a>x</p:a>", "p:a=\"x\""},
        ReadCase{"<a:b:c>x</a:b:c>", "b:c=\"x\""},
        // Attributes that end at "?" leave the name open: what follows them joins it.
        ReadCase{"<a x='1'?b>t</a?b>", "a?b[x='1']=\"t\""},
        ReadCase{"<p:a x='1'?q:b y='2'?c/>", "a?q:b?c[x='1' y='2']"},
        // Inside an element any "<" other than "</", "<!--" and "<![CDATA[" opens an element.
        ReadCase{"<a><b\tc='1'/></a>", "a(b[c='1'])"}));

INSTANTIATE_TEST_SUITE_P(Text, ElementReading,
                         testing::Values(ReadCase{"<a>  x   y </a>", "a=\"x y \""},
                                         ReadCase{"<a>x<b/>y</a>", "a('x' b 'y')"},
                                         ReadCase{"<a>x<!--c-->y</a>", "a('x' <!--c--> 'y')"},
                                         ReadCase{"<a><!--c--></a>", "a(<!--c-->)"},
                                         ReadCase{"<a><![CDATA[x<y]]></a>", "a(<![x<y]>)"},
                                         ReadCase{"<a>&amp;lt;</a>", "a=\"&lt;\""},
                                         ReadCase{"<a>\r\n line1\r\nline2  </a>",
                                                  "a=\"line1\rline2 \""},
                                         ReadCase{"<a>it&#8217;s</a>", "a=\"it&#8217;s\""},
                                         ReadCase{"<a><b>x</b>y</a>", "a(b=\"x\" 'y')"}));

INSTANTIATE_TEST_SUITE_P(Attributes, ElementReading,
                         testing::Values(ReadCase{"<a x='1' y='2' x='3'/>", "a[x='1' y='2' x='3']"},
                                         ReadCase{"<a x='\"' y=\"'\"/>", "a[x='\"' y=''']"},
                                         ReadCase{"<a p:x='1' y='2'/>", "a[p:x='1' y='2']"},
                                         ReadCase{"<a\r\n\tx='1'\r\n/>", "a[x='1']"},
                                         ReadCase{"<a x='a<b>\r\nc'/>", "a[x='a<b>\r\nc']"},
                                         // Attribute values are decoded but their blanks are kept.
                                         ReadCase{"<a x='  &lt;  b '/>", "a[x='  <  b ']"},
                                         ReadCase{"<a x-1_Z='' >t</a>", "a[x-1_Z='']=\"t\""}));

class ElementErrors : public ElementReading {};

TEST_P(ElementErrors, FailWithTheirMessage) {
  EXPECT_EQ(InvalidMessage([&] { ReadElement(GetParam().Input); }), GetParam().Expected);
}

const std::string EndOfData = "Invalid XML Element: Unexpected end of data";
const std::string NoName = "Invalid XML Element: Malformed tag found (no valid name)";
std::string Properties(const std::string& Byte) {
  return "Invalid XML Element: Unexpected character in properties declaration (" + Byte +
         " found).";
}
std::string Erroneous(const std::string& Expected, const std::string& Found) {
  return "Invalid XML Element: Erroneous end of tag, expecting </" + Expected + "> but </" + Found +
         "> found.";
}

INSTANTIATE_TEST_SUITE_P(
    StartTags, ElementErrors,
    testing::Values(ReadCase{"x", "Invalid XML Element: Expected beginning of tag but x found."},
                    ReadCase{"< a>", NoName}, ReadCase{"<: a>", NoName},
                    ReadCase{"<a/ >", "Invalid XML Element: Expected end of tag but   found."},
                    ReadCase{"<a x ='1'/>", Properties(" ")},
                    ReadCase{"<a \xC8='1'/>", Properties("\xC8")},
                    ReadCase{"<a x.y='1'/>", Properties(".")},
                    ReadCase{"<a x=1/>",
                             "Invalid XML Element: Unexpected character in property declaration. "
                             "Expecting \" or ' but 1 found."}));

INSTANTIATE_TEST_SUITE_P(
    EndTags, ElementErrors,
    testing::Values(
        ReadCase{"<a>text</a >", Erroneous("a", "a ")}, ReadCase{"<A></a>", Erroneous("A", "a")},
        ReadCase{"<a><b>text", Erroneous("b", "")}, ReadCase{"<a><b", Erroneous("a", "")},
        ReadCase{"<a></a", Erroneous("a", "")}, ReadCase{"<p:a>x</a>", Erroneous("p:a", "a")},
        ReadCase{"<a:b></b>", Erroneous("a:b", "b")},
        ReadCase{"<a x='1'?b>t</a>", Erroneous("a?b", "a")},
        // A text run and then no end tag, or a cut one.
        ReadCase{"<a>x</b>", Erroneous("a", "b")}, ReadCase{"<ab>x</abc>", Erroneous("ab", "abc")},
        ReadCase{"<abc>x</ab>", Erroneous("abc", "ab")}, ReadCase{"<a>x</a", Erroneous("a", "")},
        ReadCase{"<a>x<", Erroneous("a", "")}, ReadCase{"<a><b>x</b>y", Erroneous("a", "")}));

// End tag names are compared a few bytes at a time: a name of any length that differs from
// its start tag in any one byte is refused, and the same name is taken.
TEST_F(ElementReading, AnEndTagThatDiffersInAnyOneByteIsRefused) {
  for (std::size_t size = 1; size <= 20; ++size) {
    std::string name;
    for (std::size_t i = 0; i < size; ++i)
      name += static_cast<char>('a' + i);
    EXPECT_EQ(ReadElement("<" + name + ">t</" + name + ">"), name + "=\"t\"");
    for (std::size_t at = 0; at < size; ++at) {
      std::string other = name;
      other[at] = 'Z';
      EXPECT_EQ(InvalidMessage([&] { ReadElement("<" + name + ">t</" + other + ">"); }),
                Erroneous(name, other))
          << "size " << size << ", byte " << at;
    }
  }
}

// A document keeps each name once, looked up by its size and its first and last bytes:
// names alike in those but for one byte in between stay apart.
TEST_F(ElementReading, NamesThatDifferInOneByteInsideStayApart) {
  for (std::size_t size = 3; size <= 20; ++size) {
    std::string name(size, 'm');
    name.front() = 'a';
    name.back() = 'z';
    for (std::size_t at = 1; at + 1 < size; ++at) {
      std::string other = name;
      other[at] = 'Q';
      EXPECT_EQ(ReadElement("<r><" + name + "/><" + other + "/><" + name + "/></r>"),
                "r(" + name + " " + other + " " + name + ")");
    }
  }
}

// Data that ends inside a start tag is a truncated file, not an element without a name.
INSTANTIATE_TEST_SUITE_P(Truncated, ElementErrors,
                         testing::Values(ReadCase{"<", EndOfData}, ReadCase{"<a", EndOfData},
                                         ReadCase{"<a/", EndOfData}, ReadCase{"<a x", EndOfData},
                                         ReadCase{"<a x='1", EndOfData},
                                         ReadCase{"<a x='1'/", EndOfData},
                                         ReadCase{"<r><a x='1'", EndOfData}));

// Where each reader leaves the stream: after the last byte it used, whatever it read ahead.
struct PositionCase {
  const char* Reader;
  std::string Input;
  std::int64_t Position;
};

void PrintTo(const PositionCase& Case, std::ostream* Out) {
  *Out << Case.Reader << " " << Case.Input;
}

class StreamPositions : public testing::TestWithParam<PositionCase> {
protected:
  TXmlDocument Document;
};

TEST_P(StreamPositions, AfterEachReader) {
  const PositionCase& c = GetParam();
  auto stream = StreamOf(c.Input);
  TXmlElemClassic element(nullptr);
  const std::string reader = c.Reader;
  if (reader == "element")
    element.LoadFromStream(*stream, nullptr);
  else if (reader == "attributes")
    element.Props().LoadFromStream(*stream);
  else if (reader == "text")
    TXmlElemText(nullptr).LoadFromStream(*stream, nullptr);
  else
    element.Items().LoadFromStream(*stream, nullptr);
  EXPECT_EQ(stream->Position(), c.Position);
}

const std::string Long(2000, 'x');

INSTANTIATE_TEST_SUITE_P(
    Readers, StreamPositions,
    testing::Values(
        PositionCase{"element", "<a>x</a>tail", 8}, PositionCase{"element", "<a/>tail", 4},
        PositionCase{"element", "<a x='1'/>z", 10},
        PositionCase{"element", "<a>" + Long + "</a>z", 2007},
        // The attribute list stops on the byte that ended it, for its caller.
        PositionCase{"attributes", " x='1' y=\"2\"/>", 12}, PositionCase{"attributes", "x='1'>", 5},
        PositionCase{"attributes", "x='1'?>", 5}, PositionCase{"attributes", "x='1", 4},
        // The text stops on its "<", or at the end of the data.
        PositionCase{"text", "ab  c<d", 5}, PositionCase{"text", "abc", 3},
        PositionCase{"text", Long + "<", 2000}, PositionCase{"children", "<b/>t</a>rest", 9},
        PositionCase{"children", "<b/>\r\n", 6}));

TEST(ElementReader, EmptyDataGivesAnElementWithoutName) {
  TXmlDocument document;
  EXPECT_EQ(ReadElement(""), "");
}

TEST(ElementReader, LeavesCreateNoListsNobodyAskedFor) {
  TXmlDocument document;
  auto stream = StreamOf("<r><a/><b>x</b><c></c><d ></d></r>");
  TXmlElemClassic root(nullptr);
  root.LoadFromStream(*stream, nullptr);
  ASSERT_EQ(root.ChildCount(), 4);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(root.ItemsIfAny()->Item(i)->ItemsIfAny(), nullptr) << i;
    EXPECT_EQ(root.ItemsIfAny()->Item(i)->PropsIfAny(), nullptr) << i;
  }
  EXPECT_EQ(root.ItemsIfAny()->Item(1)->Value, "x");
}

TEST(ElementReader, ChildrenKnowTheirParentAndKeepTheirOrder) {
  TXmlDocument document;
  auto stream = StreamOf("<r><a/>t<a/><!--c--></r>");
  TXmlElemClassic root(nullptr);
  root.LoadFromStream(*stream, nullptr);
  TXmlElems& items = root.Items();
  ASSERT_EQ(items.Count(), 4);
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(items.Item(i)->Parent(), &root);
  EXPECT_EQ(items.Item(0)->Name(), "a");
  EXPECT_EQ(items.Item(1)->Value, "t");
  EXPECT_EQ(items.Item(2)->Name(), "a");
  EXPECT_EQ(items.Item(3)->Value, "c");
}

TEST(ChildListReader, KeepsALoneTextRunAsANodeAndGivesTheEndTag) {
  TXmlDocument document;
  auto stream = StreamOf("  x  y </a>rest");
  TXmlElemClassic parent(nullptr);
  EXPECT_EQ(parent.Items().LoadFromStream(*stream, nullptr), "a");
  EXPECT_EQ(Summary(parent), "('x y ')");
  EXPECT_EQ(parent.Items().Item(0)->Parent(), &parent);
  EXPECT_EQ(stream->Position(), 11);
}

TEST(ElementReader, ReadingAnElementWithChildrenAgainAppendsToThem) {
  TXmlDocument document;
  TXmlElemClassic element(nullptr);
  element.LoadFromStream(*StreamOf("<a><b/></a>"), nullptr);
  // A lone text run only becomes the Value when it is the element's only child.
  element.LoadFromStream(*StreamOf("<a>x</a>"), nullptr);
  EXPECT_EQ(Summary(element), "a(b 'x')");
}

std::string Nested(int Depth) {
  std::string text;
  for (int i = 0; i < Depth; ++i)
    text += "<a>";
  for (int i = 0; i < Depth; ++i)
    text += "</a>";
  return text;
}

TEST(ElementReader, AcceptsNestingUpToTheLimit) {
  TXmlDocument document;
  TXmlElemClassic root(nullptr);
  root.LoadFromStream(*StreamOf(Nested(MaxElementDepth)), nullptr);
  EXPECT_EQ(root.NodeCount(), MaxElementDepth);
}

TEST(ElementReader, RefusesNestingBeyondTheLimitInsteadOfOverflowingTheStack) {
  TXmlDocument document;
  std::string startTags;
  for (int i = 0; i < 100000; ++i)
    startTags += "<a>";
  for (const std::string& input : {Nested(MaxElementDepth + 1), startTags}) {
    const std::string message = InvalidMessage([&] { ReadElement(input); });
    EXPECT_EQ(message.rfind("Invalid XML Element: ", 0), 0u) << message;
  }
}

} // namespace

} // namespace tagcarry
