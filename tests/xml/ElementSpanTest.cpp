/*
 * Loads short XML texts with a listener on OnElementSpan and checks that the four offsets it
 * receives cut the right bytes out of the input. Spans turns the offsets of one load back into
 * strings, so the parameterized cases compare readable text. The listener is called during
 * LoadFromStream and has to be set before it.
 */
#include "ReaderTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace tagcarry {

namespace {

// Each element heard, children before their parent, as «name: whole | content».
std::vector<std::string> Spans(const std::string& Input) {
  TXmlDocument document;
  std::vector<std::string> heard;
  document.OnElementSpan = [&](TXmlDocument* Sender, TXmlElemClassic& Element,
                               const TXmlElemSpan& Span) {
    EXPECT_EQ(Sender, &document);
    // This order keeps the lengths taken below from going negative; an empty-element tag has equal
    // ContentBegin and ContentEnd.
    EXPECT_LE(Span.Start, Span.ContentBegin);
    EXPECT_LE(Span.ContentBegin, Span.ContentEnd);
    EXPECT_LE(Span.ContentEnd, Span.End);
    const auto bytes = [&](std::int64_t From, std::int64_t To) {
      return Input.substr(static_cast<std::size_t>(From), static_cast<std::size_t>(To - From));
    };
    // Name leaves out the prefix: p:a is heard as "a", while the cut bytes still show the prefix.
    heard.push_back(Element.Name() + ": " + bytes(Span.Start, Span.End) + " | " +
                    bytes(Span.ContentBegin, Span.ContentEnd));
  };
  document.LoadFromStream(*StreamOf(Input));
  return heard;
}

struct SpanCase {
  const char* Name;
  std::string Input;
  std::vector<std::string> Expected;
};

void PrintTo(const SpanCase& Case, std::ostream* Out) {
  *Out << Case.Name;
}

class ElementSpans : public testing::TestWithParam<SpanCase> {};

TEST_P(ElementSpans, CoverTheElementAndItsContent) {
  EXPECT_EQ(Spans(GetParam().Input), GetParam().Expected);
}

// A ">" inside quotes does not end the start tag: in Attributes the content begins at offset 15,
// after the second ">". Text, comments and CDATA lie within the content but are not heard
// themselves.
const SpanCase SpanCases[] = {
    {"Plain", "<r>text</r>", {"r: <r>text</r> | text"}},
    {"EmptyElementTag",
     "<r><a/><b x='1' /></r>",
     {"a: <a/> | ", "b: <b x='1' /> | ", "r: <r><a/><b x='1' /></r> | <a/><b x='1' />"}},
    {"Nested",
     "<r><a><b>x</b></a></r>",
     {"b: <b>x</b> | x", "a: <a><b>x</b></a> | <b>x</b>",
      "r: <r><a><b>x</b></a></r> | <a><b>x</b></a>"}},
    {"Attributes", "<r a=\"1\" b='>'>v</r>", {"r: <r a=\"1\" b='>'>v</r> | v"}},
    {"CrLfAndAProlog",
     "<?xml version=\"1.0\"?>\r\n<!--c-->\r\n<r>\r\n <a>x</a>\r\n</r>\r\n",
     {"a: <a>x</a> | x", "r: <r>\r\n <a>x</a>\r\n</r> | \r\n <a>x</a>\r\n"}},
    {"PrefixedEmptyElement", "<r><p:a/></r>", {"a: <p:a/> | ", "r: <r><p:a/></r> | <p:a/>"}},
    {"MixedContent",
     "<r>x<!--c--><![CDATA[d]]>y</r>",
     {"r: <r>x<!--c--><![CDATA[d]]>y</r> | x<!--c--><![CDATA[d]]>y"}},
};

INSTANTIATE_TEST_SUITE_P(Forms, ElementSpans, testing::ValuesIn(SpanCases),
                         [](const testing::TestParamInfo<SpanCase>& Info) {
                           return Info.param.Name;
                         });

TEST(ElementSpan, OffsetsCountFromWhereTheLoadBegan) {
  TXmlDocument document;
  std::vector<std::int64_t> offsets;
  document.OnElementSpan = [&](TXmlDocument*, TXmlElemClassic&, const TXmlElemSpan& Span) {
    offsets = {Span.Start, Span.ContentBegin, Span.ContentEnd, Span.End};
  };
  auto stream = StreamOf("skipped<r>x</r>");
  stream->Seek(7);
  // The seek has skipped seven bytes, so the element runs from 0 to 8 and its text from 3 to 4,
  // instead of 7 to 15 and 10 to 11.
  document.LoadFromStream(*stream);
  EXPECT_EQ(offsets, (std::vector<std::int64_t>{0, 3, 4, 8}));
}

// The element a is complete before the error and stays heard; b meets the wrong end tag, and r
// never reaches its own.
TEST(ElementSpan, AnElementThatFailsIsNotHeard) {
  std::vector<std::string> heard;
  TXmlDocument document;
  document.OnElementSpan = [&](TXmlDocument*, TXmlElemClassic& Element, const TXmlElemSpan&) {
    heard.push_back(Element.Name());
  };
  EXPECT_NE(InvalidMessage([&] { document.LoadFromStream(*StreamOf("<r><a/><b>x</c></r>")); }),
            "no error");
  EXPECT_EQ(heard, std::vector<std::string>{"a"});
}

} // namespace

} // namespace tagcarry
