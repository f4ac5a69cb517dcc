#include "DocumentBytes.h"
#include "FuzzChecks.h"

std::optional<std::string> CheckDocumentRoundTrip(std::string_view Data) {
  TJvSimpleXml document;
  if (const TLoadOutcome loaded = LoadBytes(document, Data); loaded.Failure) {
    // A failed load leaves a partial tree; the writer must still cope with it.
    SaveBytes(document);
    return std::nullopt;
  }
  return CheckSavedRoundTrip(document);
}
