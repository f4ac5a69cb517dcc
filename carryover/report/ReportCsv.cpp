#include "carryover/report/ReportWriters.h"

#include <string_view>

namespace tagcarry {

namespace {

bool NeedsQuotes(std::string_view Field) {
  for (const char byte : Field)
    if (byte == ',' || byte == '"' || byte == '\r' || byte == '\n')
      return true;
  return false;
}

// A spreadsheet takes a field that starts so as a formula, and a mod's text could then run
// one (a link, a command) on the reader's machine.
bool StartsLikeFormula(std::string_view Field) {
  return !Field.empty() &&
         std::string_view("=+-@\t\r").find(Field.front()) != std::string_view::npos;
}

void AppendField(std::string& Out, std::string_view Field) {
  // The apostrophe before it makes the field plain text to a spreadsheet, which hides it.
  const std::string_view guard = StartsLikeFormula(Field) ? "'" : "";
  if (!NeedsQuotes(Field)) {
    Out += guard;
    Out += Field;
    return;
  }
  Out += '"';
  Out += guard;
  for (const char byte : Field) {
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
  AppendLine(out, {"file", "key", "status", "source changed", "duplicated key",
                   "old " + Names.Source, "new " + Names.Source, "old " + Names.Text,
                   "new " + Names.Text, "result " + Names.Text, "recoded"});
  for (const TRecordRow& row : Rows)
    AppendLine(out, {row.File, row.Key, StatusText(row), YesNo(row.Stale), YesNo(row.DuplicateKey),
                     row.OldSource, row.NewSource, row.OldText, row.NewText, row.ResultText,
                     RecodingName(row.Recoding)});
  return out;
}

} // namespace tagcarry
