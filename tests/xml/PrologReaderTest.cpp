/*
 * Checks how the text before the root element is split into nodes and where that reading stops.
 * Good inputs are loaded through a document and compared as summaries of the prolog and the root;
 * bad ones are compared by the message of the failed load. Two closing tests look at the state
 * left behind: the stream position after a good prolog, and the nodes kept after a failure.
 */
#include "ReaderTestSupport.h"

#include <gtest/gtest.h>

namespace tagcarry {

namespace {

struct PrologCase {
  std::string Input;
  std::string Prolog; // the prolog's summary, or the error message
  // The root's summary, which is empty when the input has no root.
  std::string Root;
};

void PrintTo(const PrologCase& Case, std::ostream* Out) {
  *Out << Case.Input;
}

class PrologReading : public testing::TestWithParam<PrologCase> {
protected:
  TXmlDocument Document;

  // The temporary stream lives until the load has returned, so nothing needs to hold it.
  void Load(const std::string& Text) { Document.LoadFromStream(*StreamOf(Text)); }
};

TEST_P(PrologReading, SplitsTheTextBeforeTheRootIntoNodes) {
  Load(GetParam().Input);
  EXPECT_EQ(PrologSummary(Document.Prolog()), GetParam().Prolog);
  EXPECT_EQ(Summary(Document.Root()), GetParam().Root);
}

// Empty or blank input loads without an error and leaves both parts empty, unlike a prolog with
// nodes but no root, which fails further down. Blanks between nodes leave no trace; the single
// spaces in the expected text come from the summary.
INSTANTIATE_TEST_SUITE_P(
    Prologs, PrologReading,
    testing::Values(PrologCase{"", "", ""}, PrologCase{" \t\r\n ", "", ""},
                    PrologCase{"<r/>", "", "r"},
                    PrologCase{"<?xml version='1.0'?><r/>", "<?1.0,,no?>", "r"},
                    // "<?xml" and any blank open the declaration.
                    PrologCase{"<?xml\tversion='1.0'?><r/>", "<?1.0,,no?>", "r"},
                    PrologCase{"<?xml\r\nversion='1.0'?><r/>", "<?1.0,,no?>", "r"},
                    PrologCase{"\r\n<!--c-->\r\n<!DOCTYPE r>\t<?xml-stylesheet href='a'?>"
                               "<?xml-stylesheet href='b'?>\r\n<r/>",
                               "<!--c--> <!DOCTYPE r> <?sheet[href='a']?> <?sheet[href='b']?>",
                               "r"},
                    PrologCase{"<!----><!---->  <r>x</r>", "<!----> <!---->", "r=\"x\""}));

using ErrorCase = TextCase; // the message of the failed load

// Needs no shared members; the test builds a new document for each case, so nothing carries over
// from an earlier failed load.
class PrologErrors : public testing::TestWithParam<ErrorCase> {};

TEST_P(PrologErrors, FailTheLoad) {
  TXmlDocument document;
  EXPECT_EQ(InvalidMessage([&] { document.LoadFromStream(*StreamOf(GetParam().Input)); }),
            GetParam().Expected);
}

// Raised for text or markup that the prolog does not accept.
const std::string UnexpectedText = "Invalid Document: Unexpected text in file prolog.";
// Worded as an element error, also where the data ends inside a prolog opener such as "<!DOC".
const std::string EndOfData = "Invalid XML Element: Unexpected end of data";

// Only blanks may stand between prolog nodes. The bytes EF BB BF after a comment are no exception
// and count as text, and blanks around the x do not excuse it.
INSTANTIATE_TEST_SUITE_P(TextOutsideMarkup, PrologErrors,
                         testing::Values(ErrorCase{"<!--c-->\xEF\xBB\xBF<r/>", UnexpectedText},
                                         ErrorCase{"x<r/>", UnexpectedText},
                                         ErrorCase{"<!--c--> x <r/>", UnexpectedText}));

// Markup that can no longer become anything the prolog knows fails at once, instead of
// swallowing the rest of the file.
INSTANTIATE_TEST_SUITE_P(UnknownMarkup, PrologErrors,
                         testing::Values(ErrorCase{"<!doctype html><r>x</r>", UnexpectedText},
                                         ErrorCase{"<?php echo 1; ?><r/>", UnexpectedText},
                                         ErrorCase{"<?xml-model href='a'?><r/>", UnexpectedText},
                                         ErrorCase{"<?xmlversion='1.0'?><r/>", UnexpectedText},
                                         ErrorCase{"<!-x--><r/>", UnexpectedText},
                                         ErrorCase{"<?\?><r/>", UnexpectedText}));

// Data that ends while an opener is being collected, or after the prolog and before the
// root, is a truncated file.
INSTANTIATE_TEST_SUITE_P(Truncated, PrologErrors,
                         testing::Values(ErrorCase{"<", EndOfData}, ErrorCase{"<?xm", EndOfData},
                                         ErrorCase{"<!DOC", EndOfData},
                                         ErrorCase{"<?xml version='1.0'?>\r\n<!", EndOfData},
                                         ErrorCase{"<?xml version='1.0'?><r", EndOfData},
                                         ErrorCase{"<?xml version='1.0'?>", EndOfData},
                                         ErrorCase{"<?xml version='1.0'?>\r\n<!--c-->\r\n",
                                                   EndOfData}));

// The element reader meets a CDATA section that ends the prolog, as any other start tag.
INSTANTIATE_TEST_SUITE_P(CDataEndsTheProlog, PrologErrors,
                         testing::Values(ErrorCase{
                             "<![CDATA[x]]>",
                             "Invalid XML Element: Erroneous end of tag, expecting </![CDATA[x]]> "
                             "but </> found."}));

TEST(PrologReader, LeavesTheStreamOnTheRootsStartTag) {
  TXmlDocument document;
  // 21 bytes of declaration, a space, 8 bytes of comment and a line break make 32, so the stream
  // must stand at 32.
  const std::string prolog = "<?xml version='1.0'?> <!--c-->\r\n";
  auto stream = StreamOf(prolog + "<r/>");
  // Reads the prolog alone, with no document to report to, so the position is not moved on by the
  // root being read.
  document.Prolog().LoadFromStream(*stream, nullptr);
  EXPECT_EQ(document.Prolog().Count(), 2);
  // The blanks before the root are consumed, but its "<" is not. The reader has to look beyond
  // that character to tell a root from prolog markup, and the element reader still needs to find
  // it.
  EXPECT_EQ(stream->Position(), static_cast<std::int64_t>(prolog.size()));
}

// The x after "<!" rules out both a comment and a doctype, so the load fails there with the
// unexpected text message, not the one for ended data. Callers that catch the error find the
// declaration and the comment still in the prolog; a failed load does not roll back.
TEST(PrologReader, AFailedLoadKeepsTheNodesReadBeforeTheFailure) {
  TXmlDocument document;
  EXPECT_EQ(InvalidMessage(
                [&] { document.LoadFromStream(*StreamOf("<?xml version='1.0'?><!--c--><!x")); }),
            UnexpectedText);
  EXPECT_EQ(PrologSummary(document.Prolog()), "<?1.0,,no?> <!--c-->");
}

} // namespace

} // namespace tagcarry
