/*
 * Pins down when a document calls its save, load and parse listeners, and with which arguments.
 * The tests build a small tree by hand, set a listener, then either save into a stream that keeps
 * its pieces or call the Do... methods directly. Reports are gathered in the order they come and
 * compared as a whole list, so an extra, missing or misplaced call fails the test.
 */
#include "WriterTestSupport.h"

#include <gtest/gtest.h>

#include <utility>

namespace tagcarry {

namespace {

using Reports = std::vector<std::pair<std::int64_t, std::int64_t>>;

class DocumentEvents : public testing::Test {
protected:
  void RecordSaveProgress() {
    Doc.OnSaveProgress = [this](TXmlDocument* Sender, std::int64_t Position, std::int64_t Total) {
      EXPECT_EQ(Sender, &Doc);
      Seen.emplace_back(Position, Total);
    };
  }

  TXmlDocument Doc;
  TPieceStream Stream;
  Reports Seen;
};

// The total of 3 covers r, a and b. The declaration the save adds reports as well, so the nodes
// count up to 4 before the closing report gives 3 of 3.
TEST_F(DocumentEvents, SaveOfAnEmptyPrologCountsTheDeclarationItAdds) {
  Doc.Root().SetName("r");
  AddElement(Doc.Root(), "a");
  AddElement(Doc.Root(), "b");
  RecordSaveProgress();
  Doc.SaveToStream(Stream);
  EXPECT_EQ(Seen, (Reports{{0, 3}, {1, 3}, {2, 3}, {3, 3}, {4, 3}, {3, 3}}));
}

TEST_F(DocumentEvents, SaveReportsOncePerNodeBetweenTheOpeningAndClosingReports) {
  Doc.Prolog().Append(std::make_unique<TXmlElemHeader>());
  Doc.Root().SetName("r");
  AddElement(Doc.Root(), "a");
  AddElement(Doc.Root(), "b");
  RecordSaveProgress();
  Doc.SaveToStream(Stream);
  // With the header already in the prolog the total is 4 from the start. The pair 4 of 4 comes
  // twice: from the root, which reports last of the nodes, and from the closing report.
  EXPECT_EQ(Seen, (Reports{{0, 4}, {1, 4}, {2, 4}, {3, 4}, {4, 4}, {4, 4}}));
  EXPECT_EQ(Doc.SaveTotal, 4);
  EXPECT_EQ(Doc.SavePosition, 4);
}

TEST_F(DocumentEvents, EveryNodeKindReportsAfterItsLastDescendant) {
  Doc.Prolog().Append(std::make_unique<TXmlElemComment>(nullptr));
  Doc.Root().SetName("r");
  TXmlElem* a = AddElement(Doc.Root(), "a");
  AddNode<TXmlElemText>(*a, "");
  AddNode<TXmlElemCData>(*AddElement(*a, "b"), "c");
  AddNode<TXmlElemComment>(Doc.Root(), "x");

  // The last line written when each report comes tells which node reported.
  std::vector<std::string> lastLines;
  Doc.OnSaveProgress = [&](TXmlDocument*, std::int64_t, std::int64_t) {
    lastLines.push_back(Stream.Pieces.empty() ? "" : Stream.Pieces.back());
  };
  Doc.SaveToStream(Stream);
  // Nine reports: the opening one, seven nodes and the closing one. When the empty text reports,
  // the last piece is still the end of the start tag of a; the root and the closing report both
  // see "</r>".
  EXPECT_EQ(lastLines, (std::vector<std::string>{"", "-->\r\n", ">\r\n", "]]>\r\n", "  </b>\r\n",
                                                 " </a>\r\n", "-->\r\n", "</r>\r\n", "</r>\r\n"}));
}

TEST_F(DocumentEvents, WithoutSaveProgressWritersGetNoDocument) {
  Doc.Root().SetName("r");
  AddElement(Doc.Root(), "a");
  // 7 and 5 serve as marks: a save that counted would overwrite them, as the one with a listener
  // leaves 4 in both.
  Doc.SaveTotal = 7;
  Doc.SavePosition = 5;
  Doc.SaveToStream(Stream);
  EXPECT_EQ(Doc.SaveTotal, 7);
  EXPECT_EQ(Doc.SavePosition, 5);
  // Firing with nothing assigned changes nothing either.
  Doc.DoSaveProgress();
  Doc.DoLoadProgress(1, 2);
  Doc.DoTagParsed("t");
  Doc.DoValueParsed("t", "v");
  EXPECT_EQ(Doc.SavePosition, 5);
}

// Each call adds one to SavePosition before it reports, so the first pair is 1 of 3, not 0 of 3;
// the opening report is the save's own doing.
TEST_F(DocumentEvents, DoSaveProgressCountsFromTheSavedPosition) {
  RecordSaveProgress();
  Doc.SaveTotal = 3;
  Doc.SavePosition = 0;
  for (int i = 0; i < 3; ++i)
    Doc.DoSaveProgress();
  EXPECT_EQ(Seen, (Reports{{1, 3}, {2, 3}, {3, 3}}));
}

TEST_F(DocumentEvents, ParseAndLoadOperationsPassTheirArgumentsOn) {
  std::vector<std::string> calls;
  Doc.OnTagParsed = [&](TXmlDocument* Sender, const std::string& Name) {
    // A wrong sender turns the prefix into "? ", so it shows up in the comparison of the calls
    // below.
    calls.push_back((Sender == &Doc ? "tag " : "? ") + Name);
  };
  Doc.OnValueParsed = [&](TXmlDocument* Sender, const std::string& Name, const std::string& Value) {
    calls.push_back((Sender == &Doc ? "value " : "? ") + Name + "=" + Value);
  };
  Doc.OnLoadProgress = [&](TXmlDocument* Sender, std::int64_t Position, std::int64_t Total) {
    calls.push_back((Sender == &Doc ? "load " : "? ") + std::to_string(Position) + "/" +
                    std::to_string(Total));
  };
  Doc.DoTagParsed("a");
  Doc.DoValueParsed("a", "v");
  Doc.DoLoadProgress(10, 20);
  EXPECT_EQ(calls, (std::vector<std::string>{"tag a", "value a=v", "load 10/20"}));
}

} // namespace

} // namespace tagcarry
