/*
 * Checks that a run with KeepLayout returns the new file's own bytes with nothing but the carried
 * texts exchanged. Each case passes the old document through LoadOld and TakeOld, then the new one
 * through LoadNew and BeforeMerge, after which GiveTexts edits the tree as a merge would and
 * KeptLayout returns the bytes. That order matters, because the workflow has to see the new tree
 * before its texts change. The bytes are then parsed again and must give the same tree.
 */
#include "carryover/run/PairWorkflow.h"

#include <gtest/gtest.h>

#include <map>

namespace tagcarry {

namespace {

struct TLayoutCase {
  const char* Name;
  std::string New, Old;
  // These are values as the tree holds them, not file bytes: where the old file has &quot;, the
  // value has a plain quote.
  std::map<std::string, std::string> Carried; // key -> the text a merge gives its Russian
  std::string Expected;
};

void PrintTo(const TLayoutCase& Case, std::ostream* Out) {
  *Out << Case.Name;
}

// Gives every "Russian" after a "Tag" in Carried the text, as a merge would.
void GiveTexts(TXmlElems& List, const std::map<std::string, std::string>& Carried) {
  // The first Tag of a list is the key for the Russian elements after it in that list. Nested
  // lists begin again with no key, so one record's key cannot reach into another's. Pointing at
  // the value is fine as only Russian values are altered.
  const TXmlString* key = nullptr;
  for (int i = 0; i < List.Count(); ++i) {
    TXmlElem& e = *List.Item(i);
    // Name() leaves out a namespace prefix, so x:Russian is matched as well.
    if (e.Name() == "Tag" && !key)
      key = &e.Value;
    else if (e.Name() == "Russian" && key && Carried.contains(*key))
      e.Value = Carried.at(*key);
    else if (e.ChildCount() > 0)
      GiveTexts(e.Items(), Carried);
  }
}

std::string Saved(TXmlDocument& Document) {
  TMemoryStream stream;
  Document.SaveToStream(stream);
  return stream.ToString();
}

class KeptLayoutTest : public ::testing::TestWithParam<TLayoutCase> {};

} // namespace

TEST_P(KeptLayoutTest, ChangesOnlyTheCarriedTexts) {
  const TLayoutCase& c = GetParam();
  TRunOptions options;
  options.KeepLayout = true;
  TPairWorkflow workflow(options);
  {
    // The old document is destroyed at the end of this block, so anything KeptLayout needs from
    // the old bytes has to be in the workflow once TakeOld returns.
    TXmlDocument oldDoc;
    workflow.LoadOld(oldDoc, BytesReader(oldDoc, c.Old));
    workflow.TakeOld(oldDoc);
  }
  TXmlDocument newDoc;
  workflow.LoadNew(newDoc, BytesReader(newDoc, c.New));
  workflow.BeforeMerge(newDoc);
  GiveTexts(newDoc.Root().Items(), c.Carried);
  const std::string kept = workflow.KeptLayout();
  EXPECT_EQ(kept, c.Expected);
  // Read back, the result is the merged tree.
  TXmlDocument reread;
  TMemoryStream stream;
  stream.Write(kept.data(), static_cast<std::int64_t>(kept.size()));
  // Writing leaves the position at the end; without going back, the load would find nothing to
  // read.
  stream.Seek(0);
  reread.LoadFromStream(stream);
  // Comparing what the writer makes of both trees ignores differences that never reach a file,
  // such as the value GiveTexts sets on a Russian element that has children.
  EXPECT_EQ(Saved(reread), Saved(newDoc));
}

// Two cases show where the replacement bytes come from. If the old file supplied the text, its
// spelling is reused, so &quot; stays &quot;. If it did not, the text is escaped afresh and a
// quote becomes &#34;.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeptLayoutTest,
    ::testing::Values(
        TLayoutCase{"CrLfFileWithItsOwnIndentation",
                    "<?xml version=\"1.0\"?>\r\n<T>\r\n\t<R><Tag>k</Tag><Russian></Russian></R>\r\n"
                    "\t<!-- kept -->\r\n</T>\r\n",
                    "<T><R><Tag>k</Tag><Russian>\xCC\xE5\xF7</Russian></R></T>",
                    {{"k", "\xCC\xE5\xF7"}},
                    "<?xml version=\"1.0\"?>\r\n<T>\r\n\t<R><Tag>k</Tag><Russian>\xCC\xE5\xF7"
                    "</Russian></R>\r\n\t<!-- kept -->\r\n</T>\r\n"},
        TLayoutCase{"LfFileWithoutAFinalNewline",
                    "<T>\n  <R>\n    <Tag>k</Tag>\n    <Russian>Sword</Russian>\n  </R>\n</T>",
                    "<T><R><Tag>k</Tag><Russian>Меч</Russian></R></T>",
                    {{"k", "Меч"}},
                    "<T>\n  <R>\n    <Tag>k</Tag>\n    <Russian>Меч</Russian>\n  </R>\n</T>"},
        TLayoutCase{"EmptyElementTagGetsStartAndEndTags",
                    "<T><R><Tag>k</Tag><x:Russian lang='ru'/></R></T>\n",
                    "<T><R><Tag>k</Tag><Russian>r</Russian></R></T>",
                    {{"k", "r"}},
                    "<T><R><Tag>k</Tag><x:Russian lang='ru'>r</x:Russian></R></T>\n"},
        TLayoutCase{"OldBytesKeepTheirReferences",
                    "<T><R><Tag>k</Tag><Russian/></R></T>",
                    "<T><R><Tag>k</Tag><Russian>&#1052;&#1077;&#1095; &quot;&#204;&quot;"
                    "</Russian></R></T>",
                    {{"k", "&#1052;&#1077;&#1095; \"&#204;\""}},
                    "<T><R><Tag>k</Tag><Russian>&#1052;&#1077;&#1095; &quot;&#204;&quot;"
                    "</Russian></R></T>"},
        TLayoutCase{"TextWithoutOldBytesIsEscapedAsTheWriterDoes",
                    "<T><R><Tag>k</Tag><Russian>a</Russian></R></T>",
                    "<T/>",
                    {{"k", "<b> & \"c\""}},
                    "<T><R><Tag>k</Tag><Russian>&#60;b&#62; &#38; &#34;c&#34;</Russian></R></T>"},
        TLayoutCase{"DuplicatedKeysAreAllCarried",
                    "<T><R><Tag>k</Tag><Russian/></R><R><Tag>k</Tag><Russian>x</Russian></R></T>",
                    "<T><R><Tag>k</Tag><Russian>r</Russian></R></T>",
                    {{"k", "r"}},
                    "<T><R><Tag>k</Tag><Russian>r</Russian></R><R><Tag>k</Tag><Russian>r</Russian>"
                    "</R></T>"},
        // The writer writes such an element's children, not its value: the bytes stay.
        TLayoutCase{"RussianWithChildElementsStays",
                    "<T><R><Tag>k</Tag><Russian><b>x</b></Russian></R></T>",
                    "<T><R><Tag>k</Tag><Russian>r</Russian></R></T>",
                    {{"k", "r"}},
                    "<T><R><Tag>k</Tag><Russian><b>x</b></Russian></R></T>"}));

} // namespace tagcarry
