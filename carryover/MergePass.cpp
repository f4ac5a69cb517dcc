#include "carryover/MergePass.h"

#include "carryover/OldTable.h"
#include "xml/XmlDocument.h"

#include <string>

namespace tagcarry {

std::int32_t ChangedCount = 0;

namespace {

// Gives the element the old text of Key; true when its Value changed.
bool CarryOldText(TXmlElem& Russian, const std::string& Key) {
  if (!FindOldText(Key) || !FoundNonEmpty || Russian.Value == FoundText)
    return false;
  Russian.Value = FoundText;
  return true;
}

} // namespace

void MergeOldTexts(TXmlElems& List) {
  const int n = List.Count();
  std::string key;
  bool tagSeen = false;
  bool listChanged = false;
  for (int i = 0; i < n; ++i) {
    TXmlElem& e = *List.Item(i);
    if (e.Name() == "Russian" && tagSeen) {
      if (CarryOldText(e, key) && !listChanged) {
        ++ChangedCount;
        listChanged = true;
      }
    } else if (e.Name() == "Tag" && !tagSeen) {
      key = e.Value;
      tagSeen = true;
    } else if (e.ChildCount() > 0) {
      MergeOldTexts(e.Items());
    }
  }
}

} // namespace tagcarry
