/*
 * Builds the HTML report as one string: the statistics line, the totals table, the filter boxes
 * and the table of records. Rows are read twice, once by TotalsHtml for the counts and once by
 * AppendRow for the table. ClassOf ties the parts together: it names the class of a row, the id of
 * its filter box and the selectors of the style sheet. Texts from the rows pass through
 * AppendEscaped before they enter the page, so the markup is what the code here writes itself.
 */
#include "carryover/ReportWriters.h"
#include "carryover/WordDiff.h"

#include <map>

namespace tagcarry {

namespace {

// The order here is the order of the totals columns and of the filter boxes. A status left out
// would have neither, and its rows could not be filtered by status.
constexpr TRecordStatus Statuses[] = {
    TRecordStatus::Carried,      TRecordStatus::Same, TRecordStatus::KeptPlaceholder,
    TRecordStatus::Untranslated, TRecordStatus::New,  TRecordStatus::Gone,
    TRecordStatus::NoElement};

// No script and no outside resource: the filters are check boxes that hide rows through
// the style sheet alone, so the page works wherever it is opened.
constexpr const char* Style = R"(
body { font-family: sans-serif; font-size: 14px; margin: 1em; color: #222; }
table { border-collapse: collapse; margin: 0.5em 0 1em; }
th, td { border: 1px solid #bbb; padding: 2px 6px; vertical-align: top; text-align: left; }
th { background: #eee; }
table.records { width: 100%; table-layout: fixed; }
table.records td { white-space: pre-wrap; overflow-wrap: break-word; }
table.records td.status { white-space: nowrap; }
table.totals td.n { text-align: right; }
label { margin-right: 1em; }
del { background: #fcc; } ins { background: #cfc; text-decoration: none; }
.dup { color: #a40; font-size: smaller; }
tr.s-carried td.status { color: #060; } tr.s-untranslated td.status, tr.s-new td.status { color: #a40; }
tr.s-gone td.status, tr.s-no-element td.status { color: #777; } tr.stale td.stale { color: #c00; font-weight: bold; }
)";

// What stands in the page for a byte that may not stand as itself; none for the others.
// Control bytes other than tab and line ends have no place in a page.
const char* EscapeOf(char Byte) {
  switch (Byte) {
  case '&':
    return "&amp;";
  case '<':
    return "&lt;";
  case '>':
    return "&gt;";
  case '"':
    return "&quot;";
  case '\'':
    return "&#39;";
  case '\t':
  case '\n':
  case '\r':
    return nullptr;
  default:
    // Without the cast, where char is signed, a byte such as 0xD0 of a UTF-8 letter would be
    // negative, count as below 0x20 and be replaced.
    return static_cast<unsigned char>(Byte) < 0x20 ? "&#xFFFD;" : nullptr;
  }
}

// Appends Text so that every byte of it stays text, the clean runs whole.
void AppendEscaped(std::string& Out, std::string_view Text) {
  // The start of the bytes not yet copied. For "a<b", the step at 1 writes "a" and "&lt;" and
  // moves run to 2; the append after the loop writes "b".
  std::size_t run = 0;
  for (std::size_t i = 0; i < Text.size(); ++i) {
    if (const char* escape = EscapeOf(Text[i])) {
      Out.append(Text.substr(run, i - run));
      Out += escape;
      run = i + 1;
    }
  }
  Out.append(Text.substr(run));
}

std::string Escaped(std::string_view Text) {
  std::string out;
  AppendEscaped(out, Text);
  return out;
}

// Whatever is not a lower-case Latin letter becomes "-", so that a name of several words stays one
// class: "no element" gives "s-no-element". The fixed style sheet spells these classes out, so a
// renamed status needs its rule renamed too.
std::string ClassOf(TRecordStatus Status) {
  std::string name = StatusName(Status);
  for (char& c : name)
    c = (c >= 'a' && c <= 'z') ? c : '-';
  return "s-" + name;
}

// Writes both texts as one: removed pieces within "del", added ones within "ins", the others bare.
// Each piece is escaped by itself and the tags are put around it, so a text that holds "<ins>"
// cannot be taken for a tag.
void AppendDiff(std::string& Out, const std::string& Old, const std::string& New) {
  for (const TDiffPiece& piece : WordDiff(Old, New)) {
    const char* tag = piece.Kind == TDiffPiece::Removed ? "del"
                      : piece.Kind == TDiffPiece::Added ? "ins"
                                                        : nullptr;
    if (tag)
      Out.append("<").append(tag).append(">");
    AppendEscaped(Out, piece.Text);
    if (tag)
      Out.append("</").append(tag).append(">");
  }
}

// Takes ready HTML and does not escape it; a caller with plain text escapes it first or uses
// AppendTextCell.
std::string Cell(const std::string& Html, const char* Class = nullptr) {
  return Class ? std::string("<td class=\"") + Class + "\">" + Html + "</td>"
               : "<td>" + Html + "</td>";
}

void AppendTextCell(std::string& Out, std::string_view Text) {
  Out += "<td>";
  AppendEscaped(Out, Text);
  Out += "</td>";
}

// Writes eight cells, in the order of HeaderRow's eight columns. The classes on the row, its
// status and "stale", are what the filter rules select by.
void AppendRow(std::string& Out, const TRecordRow& Row) {
  Out.append("<tr class=\"").append(ClassOf(Row.Status)).append(Row.Stale ? " stale\">" : "\">");
  AppendTextCell(Out, Row.File);
  Out += "<td>";
  AppendEscaped(Out, Row.Key);
  if (Row.DuplicateKey)
    Out += " <span class=\"dup\" title=\"the key stands on several records; the first one "
           "decides\">duplicated</span>";
  Out.append("</td><td class=\"status\">").append(StatusName(Row.Status));
  // An empty name adds no span. The first character is read at once, so the name must not be null.
  if (const char* recoding = RecodingName(Row.Recoding); *recoding)
    Out.append(" <span class=\"recoded\">").append(recoding).append("</span>");
  Out.append("</td><td class=\"stale\">").append(Row.Stale ? "yes" : "no").append("</td>");
  AppendTextCell(Out, Row.OldSource);
  Out += "<td>";
  // Only a stale row pays for a word diff. A Gone row is kept out of it even when stale and shows
  // its new source as it is.
  if (Row.Stale && Row.Status != TRecordStatus::Gone)
    AppendDiff(Out, Row.OldSource, Row.NewSource);
  else
    AppendEscaped(Out, Row.NewSource);
  Out += "</td>";
  AppendTextCell(Out, Row.OldText);
  AppendTextCell(Out, Row.ResultText);
  Out += "</tr>\n";
}

// Totals per file, in the order the files were met, then over all files.
std::string TotalsHtml(const std::vector<TRecordRow>& Rows) {
  // The map sorts by name, so this list keeps the order in which the files first appear. The test
  // for a new file must come before perFile[row.File], which creates the entry.
  std::vector<std::string> files;
  std::map<std::string, TRecordTotals> perFile;
  TRecordTotals all;
  for (const TRecordRow& row : Rows) {
    if (!perFile.contains(row.File))
      files.push_back(row.File);
    perFile[row.File].Add(row);
    all.Add(row);
  }
  std::string out = "<table class=\"totals\"><thead><tr><th>file</th><th>records</th>";
  for (const TRecordStatus status : Statuses)
    out += std::string("<th>") + StatusName(status) + "</th>";
  out += "<th>stale</th></tr></thead><tbody>\n";
  // Name goes into the cell as HTML: file names are escaped by the caller, while the last line
  // passes its own bold markup.
  const auto line = [&](const std::string& Name, const TRecordTotals& Totals) {
    out += "<tr>" + Cell(Name) + Cell(std::to_string(Totals.Records()), "n");
    for (const TRecordStatus status : Statuses)
      out += Cell(std::to_string(Totals.Of(status)), "n");
    out += Cell(std::to_string(Totals.Stale), "n") + "</tr>\n";
  };
  for (const std::string& file : files)
    line(Escaped(file), perFile[file]);
  line("<b>all files</b>", all);
  return out + "</tbody></table>\n";
}

// One check box per status, and one that keeps only the rows whose source changed; the
// rules that act on them follow the boxes in the style sheet.
std::string FiltersHtml() {
  std::string boxes = "<span>Show:</span>\n", rules = "<style>\n";
  for (const TRecordStatus status : Statuses) {
    const std::string id = "show-" + ClassOf(status);
    boxes += "<input type=\"checkbox\" id=\"" + id + "\" checked><label for=\"" + id + "\">" +
             StatusName(status) + "</label>\n";
    // "~" reaches only later siblings, so the boxes must stand before the records table and under
    // the same parent. Wrapping them in an element of their own would stop the filters from
    // working.
    rules +=
        "#" + id + ":not(:checked) ~ table.records tr." + ClassOf(status) + " { display: none; }\n";
  }
  boxes += "<input type=\"checkbox\" id=\"only-stale\"><label for=\"only-stale\">only rows "
           "whose source changed</label>\n";
  // The "tbody" keeps the header row, which has no "stale" class, from being hidden with the
  // others. This rule adds to those above: a row shows only if its status box is checked too.
  rules += "#only-stale:checked ~ table.records tbody tr:not(.stale) { display: none; }\n";
  return rules + "</style>\n" + boxes;
}

std::string HeaderRow(const TRecordNames& Names) {
  // The fixed widths take 15 + 13 + 8 + 6 = 42 percent; with the fixed table layout the four text
  // columns share the other 58, which is 14.5 each.
  const std::string source = Escaped(Names.Source), text = Escaped(Names.Text);
  return "<thead><tr><th style=\"width:15%\">file</th><th style=\"width:13%\">key</th>"
         "<th style=\"width:8%\">status</th><th style=\"width:6%\">source changed</th><th>old " +
         source + "</th><th>new " + source + "</th><th>old " + text + "</th><th>result " + text +
         "</th></tr></thead>\n";
}

} // namespace

std::string ReportHtml(const std::vector<TRecordRow>& Rows, const TRecordNames& Names) {
  const TRecordTotals totals = TotalsOf(Rows);
  std::string out = "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\">\n"
                    "<title>tagcarry report</title>\n<style>";
  out += Style;
  out += "</style>\n</head><body>\n<h1>tagcarry report</h1>\n<p class=\"statistics\">" +
         Escaped(StatisticsLine(totals, Names.Text)) + "</p>\n";
  // The filters come right before the records table because their rules look forward from the
  // boxes to it.
  out += TotalsHtml(Rows) + FiltersHtml();
  out += "<table class=\"records\">\n" + HeaderRow(Names) + "<tbody>\n";
  for (const TRecordRow& row : Rows)
    AppendRow(out, row);
  return out + "</tbody></table>\n</body></html>\n";
}

} // namespace tagcarry
