#include "DocumentBytes.h"
#include "FuzzChecks.h"

namespace tagcarry {

std::optional<std::string> CheckDocumentRoundTrip(std::string_view Data) {
  TXmlDocument document;
  if (const TLoadOutcome loaded = LoadBytes(document, Data); loaded.Failure) {
    // A failed load leaves a partial tree; the writer must still cope with it.
    SaveBytes(document);
    return std::nullopt;
  }
  return CheckSavedRoundTrip(document);
}

} // namespace tagcarry
