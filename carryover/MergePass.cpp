/*
 * Each child list is walked once in document order with its own key, so a text is looked up only
 * after its key is known, and nested lists add their own counts to the total.
 */
#include "carryover/MergePass.h"

#include "carryover/OldTable.h"
#include "xml/XmlDocument.h"

#include <string>

namespace tagcarry {

namespace {

// Gives the element the old text of Key; true when its Value changed.
bool CarryOldText(TOldTable& Table, TXmlElem& Russian, const std::string& Key) {
  if (!Table.FindOldText(Key) || !Table.FoundNonEmpty() || Russian.Value == Table.FoundText())
    return false;
  Russian.Value = Table.FoundText();
  return true;
}

} // namespace

std::int32_t MergeOldTexts(TOldTable& Table, TXmlElems& List) {
  const int n = List.Count();
  std::int32_t changedCount = 0;
  std::string key;
  bool tagSeen = false;
  bool listChanged = false;
  for (int i = 0; i < n; ++i) {
    TXmlElem& e = *List.Item(i);
    if (e.Name() == Table.Language() && tagSeen) {
      // The lookup stands before the listChanged test so that later elements are still filled once
      // the list is counted: two texts replaced in one list add 1.
      if (CarryOldText(Table, e, key) && !listChanged) {
        ++changedCount;
        listChanged = true;
      }
    } else if (e.Name() == "Tag" && !tagSeen) {
      key = e.Value;
      tagSeen = true;
    } else if (e.ChildCount() > 0) {
      changedCount += MergeOldTexts(Table, e.Items());
    }
  }
  return changedCount;
}

} // namespace tagcarry
