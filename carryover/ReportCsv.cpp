/*
 * Builds the whole CSV report as one string: a byte order mark, a header line, then one line per
 * row in the order given. ReportCsv hands the fields of a line to AppendLine, which sets the
 * commas and the line end, and AppendField decides for each field whether it needs quotes.
 */
#include "carryover/ReportWriters.h"

#include <string_view>

namespace tagcarry {

namespace {

bool NeedsQuotes(std::string_view Field) {
  for (const char byte : Field)
    if (byte == ',' || byte == '"' || byte == '\r' || byte == '\n')
      return true;
  return false;
}

void AppendField(std::string& Out, std::string_view Field) {
  if (!NeedsQuotes(Field)) {
    Out += Field;
    return;
  }
  Out += '"';
  for (const char byte : Field) {
    // A quote inside the field is doubled, so that a reader can tell it from the closing one: 5"
    // is written as "5""".
    if (byte == '"')
      Out += '"';
    Out += byte;
  }
  Out += '"';
}

void AppendLine(std::string& Out, std::initializer_list<std::string_view> Fields) {
  bool first = true;
  for (const std::string_view field : Fields) {
    if (!first)
      Out += ',';
    first = false;
    AppendField(Out, field);
  }
  Out += "\r\n";
}

std::string_view YesNo(bool Flag) {
  return Flag ? "yes" : "no";
}

} // namespace

std::string ReportCsv(const std::vector<TRecordRow>& Rows, const TRecordNames& Names) {
  std::string out = "\xEF\xBB\xBF";
  // These ten names must keep the order of the ten fields below; nothing else ties the two lists
  // together.
  AppendLine(out, {"file", "key", "status", "source changed", "duplicated key",
                   "old " + Names.Source, "new " + Names.Source, "old " + Names.Text,
                   "new " + Names.Text, "result " + Names.Text});
  for (const TRecordRow& row : Rows)
    AppendLine(out, {row.File, row.Key, StatusText(row), YesNo(row.Stale), YesNo(row.DuplicateKey),
                     row.OldSource, row.NewSource, row.OldText, row.NewText, row.ResultText});
  return out;
}

} // namespace tagcarry
