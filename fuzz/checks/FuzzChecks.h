#pragma once

// The properties the fuzz targets hold the XML library and the carry-over to. The fuzzers
// and the regression replay test share them, so a saved finding replays exactly as found.
// Each check gives a description of the first property the input breaks, or nothing when
// every property holds. A crash, a hang or a sanitizer report is a finding too, caught by
// the tools around the check rather than by the check itself.

#include <optional>
#include <string>
#include <string_view>

namespace tagcarry {

// Arbitrary bytes as a document: the load either succeeds or fails with the library's own
// failure. What loaded saves, loads again and saves to bytes that a further round trip
// keeps (see DocumentBytes.h for which round trip must already be exact).
std::optional<std::string> CheckDocumentRoundTrip(std::string_view Data);

// The escaping pair on arbitrary text: decoding never fails, either way of collapsing; for
// a text without "&#", decoding (blanks not collapsed) what the encoder wrote gives the
// text back; the encoder appends to what its destination already holds.
std::optional<std::string> CheckEntityPair(std::string_view Data);

// A whole file pair: Data holds the new file's bytes, FilePairSeparator, then the old
// file's bytes (no separator: both files are Data). Both load or fail with the library's
// own failure; the old table answers every key as its first entry does; the new file's
// bytes with the carried texts spliced in (a keep-layout result) load as the merged tree,
// where that tree writes back exactly; the merge changes nothing when run a second time;
// the result saves, loads again and round-trips.
std::optional<std::string> CheckFilePair(std::string_view Data);

inline constexpr std::string_view FilePairSeparator = "\n@@old@@\n";

} // namespace tagcarry
