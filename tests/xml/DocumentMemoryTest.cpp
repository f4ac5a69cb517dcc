// Where a document's tree lives: texts assigned after a load belong to the document, a load
// replaces the whole tree but keeps the root node, nodes made by hand own what they hold,
// and a save's output reaches the stream whole and once.

#include "ReaderTestSupport.h"

#include "tests/support/TempTree.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

namespace tagcarry {

namespace {

std::string Saved(TXmlDocument& Document) {
  TMemoryStream out;
  Document.SaveToStream(out);
  return out.ToString();
}

// A document of Count records, each with a key and a text that needs escaping.
std::string Records(int Count) {
  std::string text = "<r>";
  for (int i = 0; i < Count; ++i)
    text += "<t><Tag>k" + std::to_string(i) + "</Tag><Russian>a &amp; b  c</Russian></t>";
  return text + "</r>";
}

} // namespace

TEST(DocumentMemory, TextsAssignedAfterALoadOutliveWhatTheyWereAssignedFrom) {
  TXmlDocument document;
  document.LoadFromStream(*StreamOf("<r><a>old</a><b x='1'/></r>"));
  TXmlElem& a = *document.Root().Items().Item(0);
  TXmlProp& x = *document.Root().Items().Item(1)->Props().Item(0);
  {
    std::string text = "new & long enough not to fit a short string";
    a.Value = text;
    x.Value = std::string_view(text).substr(0, 3);
    a.NameSpace = std::string("p");
  }                                   // the sources are gone
  a.Value = a.Value.view().substr(4); // assigned from its own bytes
  EXPECT_EQ(a.Value, "& long enough not to fit a short string");
  EXPECT_EQ(Saved(document), "<r>\r\n <p:a>&#38; "
                             "long enough not to fit a short string</p:a>\r\n <b x=\"new\"></b>\r\n"
                             "</r>\r\n");
}

TEST(DocumentMemory, ALoadReplacesTheTreeAndKeepsTheRootNode) {
  TXmlDocument document;
  TXmlElemClassic& root = document.Root();
  document.LoadFromStream(*StreamOf(Records(3000)));
  ASSERT_EQ(root.ChildCount(), 3000);
  EXPECT_EQ(root.Items().Item(2999)->Items().Item(1)->Value, "a & b c");

  document.LoadFromStream(*StreamOf("<?xml version='1.0'?><s v='2'><u>x</u></s>"));
  EXPECT_EQ(&document.Root(), &root);
  EXPECT_EQ(Summary(root), "s[v='2'](u=\"x\")");
  EXPECT_EQ(PrologSummary(document.Prolog()), "<?1.0,,no?>");

  // A load that fails before the root is read leaves the root's own name and value.
  root.Value = "kept";
  EXPECT_NE(InvalidMessage([&] { document.LoadFromStream(*StreamOf("text")); }), "no error");
  EXPECT_EQ(root.Name(), "s");
  EXPECT_EQ(root.Value, "kept");
  EXPECT_EQ(root.ChildCount(), 0);
}

TEST(DocumentMemory, NodesMadeByHandOwnWhatTheyHold) {
  auto root = std::make_unique<TXmlElemClassic>(nullptr);
  root->SetName("r");
  root->Value = "v";
  auto child = std::make_unique<TXmlElemClassic>(root.get());
  child->SetName("c");
  child->Value = "w";
  root->Items().Append(std::move(child));
  root->Items().Item(0)->LoadFromStream(*StreamOf("<c a='1'><d>x</d></c>"), nullptr);
  const std::string copied = root->Items().Item(0)->Items().Item(0)->Value;
  TXmlProps alone;
  alone.Add("n", root->Value);
  root.reset(); // frees the tree; the copies stay
  EXPECT_EQ(copied, "x");
  EXPECT_EQ(alone.Item(0)->SaveToString(), " n=\"v\"");
}

// Every node on its own has an arena of its own: past the first table of arena numbers,
// with numbers given again after their nodes went, and from several threads at once, each
// node's strings still copy into its own arena.
TEST(DocumentMemory, NodesOnTheirOwnKeepTheirArenasApartByTheThousand) {
  const auto makeNodes = [](int Count, const std::string& Tag) {
    std::vector<std::unique_ptr<TXmlElemClassic>> nodes;
    for (int i = 0; i < Count; ++i) {
      nodes.push_back(std::make_unique<TXmlElemClassic>(nullptr));
      nodes.back()->Value = Tag + std::to_string(i);
    }
    return nodes;
  };
  const auto checkNodes = [](const auto& Nodes, const std::string& Tag) {
    for (std::size_t i = 0; i < Nodes.size(); ++i) {
      if (Nodes[i]->Value != Tag + std::to_string(i) ||
          (i > 0 && &Nodes[i]->Arena() == &Nodes[0]->Arena()))
        return false;
      Nodes[i]->Value = Nodes[i]->Value; // copies within the node's own arena
    }
    return true;
  };
  auto many = makeNodes(70000, "a");
  many.erase(many.begin(), many.begin() + 35000); // their numbers are given again below
  std::vector<std::thread> threads;
  bool fine[4] = {};
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&, t] {
      const std::string tag(1, static_cast<char>('b' + t));
      const auto nodes = makeNodes(20000, tag);
      fine[t] = checkNodes(nodes, tag);
    });
  for (std::thread& thread : threads)
    thread.join();
  for (bool each : fine)
    EXPECT_TRUE(each);
  for (std::size_t i = 0; i < many.size(); ++i)
    ASSERT_EQ(many[i]->Value, "a" + std::to_string(i + 35000));
}

// The big blocks of documents that went serve the documents that come: documents loaded
// one after another, several alive at once and on several threads, each keep a tree of
// their own.
TEST(DocumentMemory, DocumentsThatComeAfterOthersEachKeepTheirOwnTree) {
  const auto loadAndCheck = [](int Seed) {
    for (int round = 0; round < 3; ++round) {
      std::vector<std::unique_ptr<TXmlDocument>> documents;
      for (int d = 0; d < 3; ++d) {
        documents.push_back(std::make_unique<TXmlDocument>());
        documents.back()->LoadFromStream(*StreamOf(Records(4000 + 1000 * d + Seed)));
      }
      for (int d = 0; d < 3; ++d) {
        TXmlElemClassic& root = documents[d]->Root();
        const int count = 4000 + 1000 * d + Seed;
        if (root.ChildCount() != count ||
            root.Items().Item(count - 1)->Items().Item(0)->Value !=
                "k" + std::to_string(count - 1) ||
            root.Items().Item(0)->Items().Item(1)->Value != "a & b c")
          return false;
      }
    }
    return true;
  };
  EXPECT_TRUE(loadAndCheck(0));
  std::vector<std::thread> threads;
  bool fine[3] = {};
  for (int t = 0; t < 3; ++t)
    threads.emplace_back([&, t] { fine[t] = loadAndCheck(t + 1); });
  for (std::thread& thread : threads)
    thread.join();
  for (bool each : fine)
    EXPECT_TRUE(each);
}

TEST(DocumentMemory, ATreeOutlivesTheStreamAndTheFileItWasReadFrom) {
  const std::string text = "<?xml version='1.0'?><!--c--><!DOCTYPE r><r a='v' b='&lt;'>"
                           "<![CDATA[d]]><t>x  y</t><u>a &amp; b</u><w>plain</w>tail</r>";
  const std::string scribble(text.size(), '#');
  TXmlDocument reference, fromStream, fromFile;
  const auto kept = StreamOf(text);
  reference.LoadFromStream(*kept);
  {
    const auto stream = StreamOf(text);
    fromStream.LoadFromStream(*stream);
    stream->Seek(0);
    stream->Write(scribble.data(), static_cast<std::int64_t>(scribble.size()));
  }
  const TTempTree tree;
  fromFile.LoadFromFile(tree.Write("t.xml", text));
  tree.Write("t.xml", scribble);
  const std::string expected = Saved(reference);
  EXPECT_EQ(Summary(reference.Root()),
            "r[a='v' b='<'](<![d]> t=\"x y\" u=\"a & b\" w=\"plain\" 'tail')");
  for (TXmlDocument* document : {&fromStream, &fromFile}) {
    EXPECT_EQ(Summary(document->Root()), Summary(reference.Root()));
    EXPECT_EQ(PrologSummary(document->Prolog()), PrologSummary(reference.Prolog()));
    EXPECT_EQ(Saved(*document), expected);
  }
}

// A memory stream's bytes are taken over, not copied: the tree and the loaded input live on
// in the document, the stream is left empty, and what stood before its position is no part
// of the load.
TEST(DocumentMemory, ALoadFromMemoryTakesTheStreamsBytesFromItsPosition) {
  const std::string text = "<r a='v'><t>x  y</t><u>a &amp; b</u></r>";
  TXmlDocument document;
  {
    TMemoryStream stream;
    const std::string bytes = "ignored" + text;
    stream.Write(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    stream.Seek(7);
    document.LoadFromMemory(stream);
    EXPECT_EQ(stream.Size(), 0);
    EXPECT_EQ(stream.Memory(), nullptr);
  }
  EXPECT_EQ(document.LoadedInput(), text);
  EXPECT_EQ(Summary(document.Root()), "r[a='v'](t=\"x y\" u=\"a & b\")");
  TXmlDocument reference;
  reference.LoadFromStream(*StreamOf(text));
  EXPECT_EQ(Saved(document), Saved(reference));

  TMemoryStream empty, broken;
  document.LoadFromMemory(empty);
  EXPECT_EQ(document.LoadedInput(), "");
  broken.Write("<r><t></r>", 10);
  broken.Seek(0);
  try {
    document.LoadFromMemory(broken);
    ADD_FAILURE() << "a broken document loaded";
  } catch (const TXmlInvalid& failure) {
    // A failure's offset counts in the bytes the document kept.
    EXPECT_EQ(document.LoadedInput(), "<r><t></r>");
    EXPECT_LE(failure.Offset(), 10);
  }
}

namespace {

// A stream that fails the Write after FailAfter successful ones and keeps what it took.
class TFailingStream : public TMemoryStream {
public:
  explicit TFailingStream(int AFailAfter) : FailAfter(AFailAfter) {}
  std::int64_t Write(const void* Buffer, std::int64_t Count) override {
    if (Writes++ == FailAfter)
      throw std::runtime_error("disk full");
    return TMemoryStream::Write(Buffer, Count);
  }
  int Writes = 0;

private:
  const int FailAfter;
};

} // namespace

TEST(DocumentMemory, ALargeSaveReachesTheStreamInBigWritesAndOnce) {
  TXmlDocument document;
  document.LoadFromStream(*StreamOf(Records(40000)));
  const std::string whole = Saved(document);
  ASSERT_GT(whole.size(), std::size_t(2) << 20);

  TFailingStream counted(-1);
  document.SaveToStream(counted);
  EXPECT_EQ(counted.ToString(), whole);
  // Writes of tens of kilobytes each, not a write per piece.
  EXPECT_LE(counted.Writes, static_cast<int>(whole.size() / (32 << 10)) + 2);

  // The bytes before a failed write are there once; those of the failed write are not.
  TFailingStream failing(1);
  EXPECT_THROW(document.SaveToStream(failing), std::runtime_error);
  const std::string written = failing.ToString();
  EXPECT_LT(written.size(), whole.size());
  EXPECT_EQ(written, whole.substr(0, written.size()));
}

} // namespace tagcarry
