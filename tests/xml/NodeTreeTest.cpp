/*
 * Pins the rules of the node tree: who owns a node, when lists come into being, what an index
 * outside a list does, and what clearing leaves behind. Child and attribute lists are created on
 * demand, so the tests look through the IfAny accessors, which return null while no list exists.
 * The last test covers the escaping functions, which are shared by all documents.
 */
#include "WriterTestSupport.h"

#include <gtest/gtest.h>

namespace tagcarry {

namespace {

// The constructor only records the parent. Append takes over ownership and returns the same raw
// pointer, and the final count of 2 is the parent plus its one child.
TEST(NodeTree, ANodeJoinsItsParentsListOnlyWhenAppended) {
  TXmlElemClassic parent(nullptr);
  auto node = std::make_unique<TXmlElemText>(&parent);
  TXmlElemText* created = node.get();
  EXPECT_EQ(parent.ChildCount(), 0);
  EXPECT_EQ(parent.ItemsIfAny(), nullptr);
  EXPECT_EQ(parent.Items().Append(std::move(node)), created);
  EXPECT_EQ(parent.Items().Item(0)->Parent(), &parent);
  EXPECT_EQ(parent.NodeCount(), 2);
}

// An empty name is ignored without an error. Renaming works on the same object, so pointers to it
// and its place among its siblings stay valid.
TEST(NodeTree, SetNameNeverEmptiesANameAndKeepsTheChildInItsPlace) {
  TXmlElemClassic parent(nullptr);
  TXmlElem* first = AddElement(parent, "a");
  AddElement(parent, "b");
  first->SetName("");
  EXPECT_EQ(first->Name(), "a");
  first->SetName("c");
  EXPECT_EQ(first->Name(), "c");
  EXPECT_EQ(parent.Items().Item(0), first);
  EXPECT_EQ(parent.Items().Item(1)->Name(), "b");
}

// An index past the end of a child list is an ordinary answer of null, but a negative one is an
// error. Two children with the same name stay separate entries.
TEST(NodeTree, ChildItemGivesNonePastTheEndAndRaisesBelowZero) {
  TXmlElemClassic parent(nullptr);
  EXPECT_EQ(parent.Items().Item(0), nullptr); // no list yet
  TXmlElem* a = AddElement(parent, "same");
  TXmlElem* b = AddElement(parent, "same");
  EXPECT_EQ(parent.Items().Item(0), a);
  EXPECT_EQ(parent.Items().Item(1), b);
  EXPECT_EQ(parent.Items().Item(2), nullptr);
  try {
    parent.Items().Item(-1);
    // Reached only if nothing was thrown, so a missing exception cannot pass unnoticed.
    FAIL();
  } catch (const EListError& e) {
    EXPECT_STREQ(e.what(), "List index out of bounds (-1)");
  }
}

// Stricter than the child list: once an attribute exists, the index just past the end raises too.
// Before that, index 0 still gives null.
TEST(NodeTree, AttributeItemRaisesOutsideItsEntries) {
  TXmlProps props;
  EXPECT_EQ(props.Item(0), nullptr); // no list yet
  props.Add("a", "1");
  EXPECT_EQ(props.Item(0)->Value, "1");
  try {
    props.Item(1);
    FAIL();
  } catch (const EListError& e) {
    EXPECT_STREQ(e.what(), "List index out of bounds (1)");
  }
  EXPECT_THROW(props.Item(-1), EListError);
}

TEST(NodeTree, AttributesAreFoundWithoutRegardToCaseFirstMatchWinning) {
  TXmlProps props;
  EXPECT_EQ(props.ItemNamed("x"), nullptr);
  EXPECT_EQ(props.ValueOf("x", "dflt"), "dflt");
  TXmlProp* first = props.Add("version", "1.0");
  // Adding a name that differs only in case does not replace the first entry; lookups simply stop
  // at the earlier one.
  props.Add("VERSION", "2.0");
  props.Add("\xE8\xEC\xFF", "ru"); // "имя"
  EXPECT_EQ(first->Parent, &props);
  EXPECT_EQ(first->NameSpace, "");
  EXPECT_EQ(props.ItemNamed("Version"), first);
  EXPECT_EQ(props.ValueOf("VERSION", ""), "1.0");
  // Upper-case bytes find the lower-case name: each pair, such as C8 and E8, differs by hex 20, so
  // case is ignored above 127 as well.
  EXPECT_EQ(props.ValueOf("\xC8\xCC\xDF", ""), "ru"); // "ИМЯ"
  EXPECT_EQ(props.ValueOf("encoding", "none"), "none");
}

// A node counts itself, so a lone root gives 1, two children make it 3 and an empty text below one
// of them makes it 4.
TEST(NodeTree, NodeCountCountsTheSubtreeWithoutCreatingLists) {
  TXmlElemClassic root(nullptr);
  EXPECT_EQ(root.NodeCount(), 1);
  EXPECT_EQ(root.ItemsIfAny(), nullptr);
  TXmlElem* a = AddElement(root, "a");
  AddElement(root, "b");
  EXPECT_EQ(root.NodeCount(), 3);
  AddNode<TXmlElemText>(*a, "");
  EXPECT_EQ(root.NodeCount(), 4);
  EXPECT_EQ(root.Items().Item(1)->ItemsIfAny(), nullptr);
}

TEST(NodeTree, ClearEmptiesTheListsThatExistAndKeepsNameAndValue) {
  TXmlElemClassic root(nullptr);
  root.SetName("r");
  root.Value = "v";
  root.NameSpace = "p";
  TXmlElem* a = AddElement(root, "a");
  AddElement(*AddElement(*a, "deep"), "deeper")->Props().Add("x", "1");
  root.Props().Add("k", "v");
  // Kept to show that Clear empties these same list objects and does not replace them.
  TXmlElems* items = root.ItemsIfAny();
  TXmlProps* props = root.PropsIfAny();

  root.Clear(); // the whole subtree is released (the sanitizer build checks for leaks)
  EXPECT_EQ(root.Name(), "r");
  EXPECT_EQ(root.Value, "v");
  EXPECT_EQ(root.NameSpace, "p");
  EXPECT_EQ(root.ItemsIfAny(), items);
  EXPECT_EQ(root.PropsIfAny(), props);
  EXPECT_EQ(items->Count(), 0);
  EXPECT_EQ(props->Count(), 0);

  // Clearing a node that has no lists must not create any.
  TXmlElemClassic leaf(nullptr);
  leaf.Clear();
  EXPECT_EQ(leaf.ItemsIfAny(), nullptr);
  EXPECT_EQ(leaf.PropsIfAny(), nullptr);
}

// The prolog raises for index 0 even while it is empty, where a child list would give null.
TEST(NodeTree, PrologOwnsItsNodesAndRaisesOutsideThem) {
  TXmlDocument doc;
  EXPECT_EQ(doc.Prolog().Count(), 0);
  EXPECT_THROW(doc.Prolog().Item(0), EListError);
  doc.Prolog().Append(std::make_unique<TXmlElemHeader>());
  doc.Prolog().Append(std::make_unique<TXmlElemComment>(nullptr));
  EXPECT_EQ(doc.Prolog().Count(), 2);
  doc.Prolog().Clear();
  EXPECT_EQ(doc.Prolog().Count(), 0);
}

TEST(NodeTree, ANewDeclarationWritesTheDefaultOne) {
  TXmlElemHeader header;
  TPieceStream stream;
  header.SaveToStream(stream, "", nullptr);
  EXPECT_EQ(stream.Text(), "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\r\n");
}

// The switch acts only when the document's own flag changes, while the hooks are global. Another
// document can therefore make flag and hooks disagree, as the last step shows. The test ends with
// escaping on, the state a new document sets.
TEST(NodeTree, EscapingSwitchInstallsThePairForEveryDocument) {
  TXmlDocument first;
  EXPECT_TRUE(first.EncodeDecode());
  EXPECT_EQ(EncodeHook, &EntityEncode);
  first.SetEncodeDecode(false);
  EXPECT_EQ(EncodeHook, &PlainEncode);
  EXPECT_EQ(DecodeHook, &PlainDecode);
  TXmlDocument second; // a new document turns escaping back on for all
  EXPECT_EQ(EncodeHook, &EntityEncode);
  EXPECT_EQ(DecodeHook, &EntityDecode);
  first.SetEncodeDecode(false); // its flag is still false: nothing happens
  EXPECT_EQ(EncodeHook, &EntityEncode);
}

} // namespace

} // namespace tagcarry
