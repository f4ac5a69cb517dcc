/*
 * Overwrites texts in a new document's tree with the old texts found under the same keys. The
 * record walk drives the merger: each list carries its key and a changed flag, and each text
 * element passed in is looked up, fitted to the new file's charset, compared and perhaps replaced.
 * The caller's context collects the counts and optional marks, while the result counts changed
 * lists, not texts.
 */
#include "carryover/carry/MergePass.h"

#include "carryover/carry/OldTable.h"
#include "carryover/carry/RecordWalk.h"
#include "xml/XmlDocument.h"

namespace tagcarry {

namespace {

class TMerger {
public:
  TMerger(const TOldTable& Table, TMergeContext& Context) : Table(Table), Context(Context) {}

  struct TList {
    std::string_view Key; // in the new tree, which the merge leaves alone
    bool Changed = false;
  };

  TList Record(TXmlElems& List, int Key) { return TList{List.Item(Key)->Value.view()}; }

  void Text(TList& List, TXmlElem& Element) {
    // Carry must stand first: with the flag tested first, further texts of a list already counted
    // would not be carried.
    if (Carry(List, Element) && !List.Changed) {
      ++ChangedCount;
      List.Changed = true;
    }
  }

  std::int32_t ChangedCount = 0;

private:
  // Gives the element the old text of the list's key; true when a value changed.
  bool Carry(const TList& List, TXmlElem& Element) {
    const TOldEntry* old = Table.Find(List.Key);
    // An unknown key or an empty old text leaves the element alone and without a mark.
    if (!old || old->Text.empty())
      return false;
    TMergeMark mark;
    TXmlElem& holder = TextHolderOf(Element);
    // Equal bytes need no fitting: they already fit the new file.
    std::string fitted;
    std::string_view text = old->Text;
    bool textDiffers = holder.Value != text;
    // Compared again after fitting, since a converted text may now match: the Cp1251 byte 0xC0
    // becomes 0xD0 0x90, which the new file may already hold.
    if (textDiffers && HasHighBytes(text)) {
      fitted = Fitted(old->Text, mark.Recoding);
      text = fitted;
      textDiffers = holder.Value != text;
    }
    // Word forms apply only to a structured element, whose text sits in a holder other than the
    // element itself.
    const TOldWordForms* forms = &holder != &Element ? old->Forms : nullptr;
    if ((textDiffers || (forms && FormsDiffer(Element, *forms))) && !Kept(*old, holder, Element)) {
      if (textDiffers)
        holder.Value = text;
      if (forms)
        CarryForms(Element, *forms);
      mark.Changed = true;
      Context.Converted += mark.Recoding == TRecoding::Converted ? 1 : 0;
      Context.LeftAsIs += mark.Recoding == TRecoding::LeftAsIs ? 1 : 0;
    } else {
      mark.KeptPlaceholder = textDiffers && old->Placeholder;
      // Nothing was written, so a conversion tried only for the comparison must not show in the
      // mark.
      mark.Recoding = TRecoding::None;
    }
    if (Context.Marks)
      (*Context.Marks)[&Element] = mark;
    return mark.Changed;
  }

  // A placeholder stays out of a translated new text.
  bool Kept(const TOldEntry& Old, const TXmlElem& Holder, const TXmlElem& Element) const {
    // An empty new text has no translation to protect, so even a placeholder may fill it.
    if (!Old.Placeholder || Holder.Value.empty())
      return false;
    const TXmlElem* source =
        Element.Parent() ? FirstChildNamed(*Element.Parent(), Context.Source) : nullptr;
    // A missing source element counts as an empty source text.
    const std::string_view sourceText = source ? TextHolderOf(*source).Value.view() : "";
    return !SameText(Holder.Value, sourceText, Context.NewCharset);
  }

  // The old bytes as the new file needs them: only texts with high bytes may need a change.
  std::string Fitted(std::string_view Text, TRecoding& Recoding) const {
    return FittedText(Text, Context.NewCharset.Guessed() == TCharset::Utf8, Context.OldCharset,
                      Recoding);
  }

  bool FormsDiffer(const TXmlElem& Element, const TOldWordForms& Forms) const {
    for (std::size_t f = 0; f < WordForms.size(); ++f) {
      const TXmlElem* form = FirstChildNamed(Element, WordForms[f]);
      // A form matters only where the new element has the child and the old entry has a value.
      // CarryForms keeps the same rule, so no child is ever created.
      if (form && Forms[f] && form->Value != *Forms[f])
        return true;
    }
    return false;
  }

  void CarryForms(TXmlElem& Element, const TOldWordForms& Forms) const {
    for (std::size_t f = 0; f < WordForms.size(); ++f)
      if (TXmlElem* form = FirstChildNamed(Element, WordForms[f]); form && Forms[f]) {
        // The context counts recoded texts, not their word forms, so this outcome is dropped.
        TRecoding ignored;
        form->Value = Fitted(*Forms[f], ignored);
      }
  }

  const TOldTable& Table;
  TMergeContext& Context;
};

} // namespace

std::int32_t MergeOldTexts(const TOldTable& Table, TXmlElems& List, TMergeContext& Context) {
  TMerger merger(Table, Context);
  WalkRecords(List, Table.Language(), merger);
  return merger.ChangedCount;
}

std::int32_t MergeOldTexts(const TOldTable& Table, TXmlElems& List) {
  // Default settings serve here, and the counts in this context are discarded on return.
  TMergeContext context;
  return MergeOldTexts(Table, List, context);
}

} // namespace tagcarry
