/*
 * Checks that the XML reader gives the same result wherever a construct falls in its input. Each
 * entry of the table pairs a function that builds the input with one that builds the expected
 * summary, both from one length K. The test sweeps K, and for each value a shared Read helper
 * loads the text through two kinds of stream and summarises prolog and root for comparison.
 */
#include "ReaderTestSupport.h"

#include <gtest/gtest.h>

namespace tagcarry {

namespace {

// A document whose interesting part grows with K, and what it must read as.
struct Shape {
  const char* Name;
  std::string (*Input)(int K);
  std::string (*Expected)(int K); // prolog summary, " | ", root summary
};

void PrintTo(const Shape& Case, std::ostream* Out) {
  *Out << Case.Name;
}

// Cycles through four kinds of blank, so the last one changes with K: Blanks(3) ends in a lone CR,
// Blanks(5) is space, tab, CR, LF, space.
std::string Blanks(int K) {
  std::string text;
  for (int i = 0; i < K; ++i)
    text += " \t\r\n"[i % 4];
  return text;
}
std::string Bytes(int K, char Byte) {
  return std::string(static_cast<std::size_t>(K), Byte);
}

// LongComment and LongCData carry one dash or bracket more than their terminator needs, and it
// must stay in the value: for K = 2 the comment <!--cc---> has the value "cc-". In LongDocType the
// ">" signs stand inside brackets and must not end the declaration.
const Shape Shapes[] = {
    {"TextRun", [](int K) { return "<r>" + Bytes(K, 'x') + "   y &amp; z</r>"; },
     [](int K) { return " | r=\"" + Bytes(K, 'x') + " y & z\""; }},
    {"BlanksBeforeAChild", [](int K) { return "<r>" + Blanks(K) + "<a/></r>"; },
     [](int) { return std::string(" | r(a)"); }},
    {"LongElementName", [](int K) { return "<r><" + Bytes(K, 'n') + " x='1'/></r>"; },
     [](int K) { return " | r(" + Bytes(K, 'n') + "[x='1'])"; }},
    {"BlanksBeforeAttributes", [](int K) { return "<r" + Blanks(K) + "x='1'" + Blanks(K) + "/>"; },
     [](int) { return std::string(" | r[x='1']"); }},
    {"LongAttributeValue", [](int K) { return "<r><a x=\"" + Bytes(K, 'v') + "\" y='2'/></r>"; },
     [](int K) { return " | r(a[x='" + Bytes(K, 'v') + "' y='2'])"; }},
    {"BlanksBeforeTheEndTag", [](int K) { return "<r><a>t</a>" + Blanks(K) + "</r>"; },
     [](int) { return std::string(" | r(a=\"t\")"); }},
    {"LongEndTag", [](int K) { return "<r><" + Bytes(K, 'e') + ">t</" + Bytes(K, 'e') + "></r>"; },
     [](int K) { return " | r(" + Bytes(K, 'e') + "=\"t\")"; }},
    {"LongComment", [](int K) { return "<r><!--" + Bytes(K, 'c') + "---></r>"; },
     [](int K) { return " | r(<!--" + Bytes(K, 'c') + "--->)"; }},
    {"LongCData", [](int K) { return "<r><![CDATA[" + Bytes(K, 'd') + "]]]></r>"; },
     [](int K) { return " | r(<![" + Bytes(K, 'd') + "]]>)"; }},
    {"BlanksBeforeTheDeclaration",
     [](int K) {
       return Blanks(K) + "<?xml version='1.0'" + Blanks(K) + "?>" + Blanks(K) + "<r/>";
     },
     [](int) { return std::string("<?1.0,,no?> | r"); }},
    {"LongDocType", [](int K) { return "<!DOCTYPE [" + Bytes(K, '>') + "]  ><!--c--><r/>"; },
     [](int K) { return "<!DOCTYPE [" + Bytes(K, '>') + "]> <!--c--> | r"; }},
    {"LongStylesheetAttribute",
     [](int K) { return "<?xml-stylesheet href='" + Bytes(K, 'h') + "'?><r/>"; },
     [](int K) { return "<?sheet[href='" + Bytes(K, 'h') + "']?> | r"; }},
};

class BlockBoundaries : public testing::TestWithParam<Shape> {
protected:
  // One document serves every K of a shape, so each load must also replace all that the load
  // before it left.
  TXmlDocument Document;

  std::string Read(TMemoryStream& Stream, const std::string& Text) {
    Stream.Write(Text.data(), static_cast<std::int64_t>(Text.size()));
    // Write leaves the position at the end, so without the rewind the load would find nothing to
    // read.
    Stream.Seek(0);
    Document.LoadFromStream(Stream);
    EXPECT_EQ(Stream.Position(), Stream.Size());
    return PrologSummary(Document.Prolog()) + " | " + Summary(Document.Root());
  }
};

// Each construct is read with its bytes falling on every side of a block boundary, from
// memory and from a stream that copies every block; and short, on every side of the 16 bytes
// the scans look at in one go.
TEST_P(BlockBoundaries, DoNotChangeWhatIsRead) {
  const Shape& shape = GetParam();
  // The ranges hold 40, 41 and 21 lengths, so each shape is read at 102 lengths, twice each.
  for (const auto& [from, to] : {std::pair{1, 40}, std::pair{1000, 1040}, std::pair{2040, 2060}}) {
    for (int k = from; k <= to; ++k) {
      SCOPED_TRACE(k);
      TMemoryStream memory;
      TCopyingStream copying;
      EXPECT_EQ(Read(memory, shape.Input(k)), shape.Expected(k));
      EXPECT_EQ(Read(copying, shape.Input(k)), shape.Expected(k));
    }
  }
}

// The Name becomes part of the test's name, so gtest needs it to be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Shapes, BlockBoundaries, testing::ValuesIn(Shapes),
                         [](const testing::TestParamInfo<Shape>& Info) { return Info.param.Name; });

} // namespace

} // namespace tagcarry
