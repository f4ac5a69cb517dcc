#include "ReaderTestSupport.h"

#include "tests/support/SystemSkips.h"
#include "tests/support/TempTree.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace tagcarry {

namespace {

using Progress = std::vector<std::pair<std::int64_t, std::int64_t>>;

// A document whose load events are written down as they come.
class DocumentLoad : public testing::Test {
protected:
  TXmlDocument Document;
  Progress Reports;
  std::vector<std::string> Parsed;

  void RecordProgress() {
    Document.OnLoadProgress = [this](TXmlDocument* Sender, std::int64_t Position,
                                     std::int64_t Total) {
      EXPECT_EQ(Sender, &Document);
      Reports.emplace_back(Position, Total);
    };
  }
  void RecordParsing() {
    Document.OnTagParsed = [this](TXmlDocument*, const std::string& Name) {
      Parsed.push_back("tag " + Name);
    };
    Document.OnValueParsed = [this](TXmlDocument*, const std::string& Name,
                                    const std::string& Value) {
      Parsed.push_back("value " + Name + "=" + Value);
    };
  }
  void Load(const std::string& Text) { Document.LoadFromStream(*StreamOf(Text)); }
};

// Progress comes once for the start and the end of the load and once for every block read
// by the prolog reader, the root's reader and the root's child-list reader.
TEST_F(DocumentLoad, ReportsProgressForEveryBlockTheTopReadersRead) {
  RecordProgress();
  RecordParsing();
  Load("<?xml version=\"1.0\"?><r><a/>" + std::string(1100, ' ') + "<b>t</b></r>");
  EXPECT_EQ(Reports, (Progress{{0, 1140},       // the load begins
                               {1025, 1140},    // prolog: the first block, with the declaration
                               {1046, 1140},    // prolog: after the declaration, up to "<r"
                               {1046, 1140},    // root: its start tag
                               {1049, 1140},    // root's children: up to <a/>
                               {1053, 1140},    // after <a/>: blanks fill the block
                               {1140, 1140},    // the rest of the blanks, up to <b>
                               {1140, 1140},    // after <b>: the end tag
                               {1140, 1140}})); // the load ends
  EXPECT_EQ(Parsed, (std::vector<std::string>{"tag r", "value r="}));
}

TEST_F(DocumentLoad, ReportsTheReadsThatFindNoMoreData) {
  RecordProgress();
  Load(" \r\n ");
  EXPECT_EQ(Reports, (Progress{{0, 4}, {4, 4}, {4, 4}, {4, 4}, {4, 4}}));
}

// Only the root reports its name and value, once the whole tree has been read.
TEST_F(DocumentLoad, ReportsParsingForTheRootOnly) {
  RecordParsing();
  Load("<?xml version='1.0'?><!--c--><p:r>  x &amp; y  </p:r>");
  EXPECT_EQ(Parsed, (std::vector<std::string>{"tag r", "value r=x & y "}));
  Parsed.clear();
  Load("<r>x<b>y</b>z</r>");
  EXPECT_EQ(Parsed, (std::vector<std::string>{"tag r", "value r="}));
}

TEST_F(DocumentLoad, WithEscapingOffKeepsTextAsRead) {
  Document.SetEncodeDecode(false);
  Load("<r a='&lt;  x'>  &amp;  \r\n y</r>");
  EXPECT_EQ(Summary(Document.Root()), "r[a='&lt;  x']=\"&amp; \r\n y\"");
}

TEST_F(DocumentLoad, ReplacesThePrologAndTheRootsContentOnEveryLoad) {
  Load("<!--c--><r a='1'><b/></r>");
  Load("<r>x</r>");
  EXPECT_EQ(Document.Prolog().Count(), 0);
  EXPECT_EQ(Summary(Document.Root()), "r=\"x\"");
  // A name is only ever replaced by another name; the value always by what was read.
  Load("");
  EXPECT_EQ(Summary(Document.Root()), "r");
}

TEST_F(DocumentLoad, AFailedLoadKeepsWhatWasReadBeforeTheFailure) {
  EXPECT_EQ(InvalidMessage([&] { Load("<r a='1'><b/>x"); }),
            "Invalid XML Element: Erroneous end of tag, expecting </r> but </> found.");
  EXPECT_EQ(Summary(Document.Root()), "[a='1'](b 'x')");
  EXPECT_EQ(InvalidMessage([&] { Load("<r>x"); }),
            "Invalid XML Element: Erroneous end of tag, expecting </r> but </> found.");
  EXPECT_EQ(Summary(Document.Root()), "('x')");
}

TEST_F(DocumentLoad, ReadsTheWholeFile) {
  const TTempTree tree;
  Document.LoadFromFile(tree.Write("load.xml", "<?xml version=\"1.0\"?>\r\n<r>" +
                                                   std::string(5000, 'x') + "</r>\r\n"));
  EXPECT_EQ(Document.Root().Value, std::string(5000, 'x'));
  EXPECT_EQ(Document.FileName(), "");
}

TEST_F(DocumentLoad, AMissingFileNamesTheFileAndLeavesTheDocumentAsItWas) {
  Load("<r>x</r>");
  const std::string missing = "/nonexistent-folder/missing.xml";
  try {
    Document.LoadFromFile(missing);
    FAIL() << "no error";
  } catch (const EFOpenError& e) {
    EXPECT_EQ(e.message(), "Cannot open file \"" + missing + "\". " +
                               SystemReason("No such file or directory", WinPathNotFound));
  }
  EXPECT_EQ(Summary(Document.Root()), "r=\"x\"");
}

} // namespace

} // namespace tagcarry
