#include "carryover/ReportWriters.h"
#include "carryover/WordDiff.h"

#include <map>

namespace tagcarry {

namespace {

constexpr TRecordStatus Statuses[] = {TRecordStatus::Carried,      TRecordStatus::Same,
                                      TRecordStatus::Untranslated, TRecordStatus::New,
                                      TRecordStatus::Gone,         TRecordStatus::NoElement};

// No script and no outside resource: the filters are check boxes that hide rows through
// the style sheet alone, so the page works wherever it is opened.
constexpr const char* Style = R"(
body { font-family: sans-serif; font-size: 14px; margin: 1em; color: #222; }
table { border-collapse: collapse; margin: 0.5em 0 1em; }
th, td { border: 1px solid #bbb; padding: 2px 6px; vertical-align: top; text-align: left; }
th { background: #eee; }
table.records { width: 100%; table-layout: fixed; }
table.records td { white-space: pre-wrap; overflow-wrap: anywhere; }
table.totals td.n { text-align: right; }
label { margin-right: 1em; }
del { background: #fcc; } ins { background: #cfc; text-decoration: none; }
.dup { color: #a40; font-size: smaller; }
tr.s-carried td.status { color: #060; } tr.s-untranslated td.status, tr.s-new td.status { color: #a40; }
tr.s-gone td.status, tr.s-no-element td.status { color: #777; } tr.stale td.stale { color: #c00; font-weight: bold; }
)";

std::string Escaped(const std::string& Text) {
  std::string out;
  out.reserve(Text.size() + Text.size() / 8);
  for (const char byte : Text) {
    switch (byte) {
    case '&':
      out += "&amp;";
      break;
    case '<':
      out += "&lt;";
      break;
    case '>':
      out += "&gt;";
      break;
    case '"':
      out += "&quot;";
      break;
    case '\'':
      out += "&#39;";
      break;
    default:
      // Control bytes other than tab and line ends have no place in a page.
      if (static_cast<unsigned char>(byte) < 0x20 && byte != '\t' && byte != '\n' && byte != '\r')
        out += "&#xFFFD;";
      else
        out += byte;
    }
  }
  return out;
}

std::string ClassOf(TRecordStatus Status) {
  std::string name = StatusName(Status);
  for (char& c : name)
    c = c == ' ' ? '-' : c;
  return "s-" + name;
}

std::string DiffHtml(const std::string& Old, const std::string& New) {
  std::string out;
  for (const TDiffPiece& piece : WordDiff(Old, New)) {
    const char* tag = piece.Kind == TDiffPiece::Removed ? "del"
                      : piece.Kind == TDiffPiece::Added ? "ins"
                                                        : nullptr;
    out += tag ? std::string("<") + tag + ">" + Escaped(piece.Text) + "</" + tag + ">"
               : Escaped(piece.Text);
  }
  return out;
}

std::string Cell(const std::string& Html, const char* Class = nullptr) {
  return Class ? std::string("<td class=\"") + Class + "\">" + Html + "</td>"
               : "<td>" + Html + "</td>";
}

std::string RowHtml(const TRecordRow& Row) {
  std::string key = Escaped(Row.Key);
  if (Row.DuplicateKey)
    key += " <span class=\"dup\" title=\"the key stands on several records; the first one "
           "decides\">duplicated</span>";
  const bool showDiff = Row.Stale && Row.Status != TRecordStatus::Gone;
  return "<tr class=\"" + ClassOf(Row.Status) + (Row.Stale ? " stale" : "") + "\">" +
         Cell(Escaped(Row.File)) + Cell(key) + Cell(StatusName(Row.Status), "status") +
         Cell(Row.Stale ? "yes" : "no", "stale") + Cell(Escaped(Row.OldSource)) +
         Cell(showDiff ? DiffHtml(Row.OldSource, Row.NewSource) : Escaped(Row.NewSource)) +
         Cell(Escaped(Row.OldText)) + Cell(Escaped(Row.ResultText)) + "</tr>\n";
}

// Totals per file, in the order the files were met, then over all files.
std::string TotalsHtml(const std::vector<TRecordRow>& Rows) {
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
  std::string boxes = "<p>Show:</p>\n", rules = "<style>\n";
  for (const TRecordStatus status : Statuses) {
    const std::string id = "show-" + ClassOf(status);
    boxes += "<input type=\"checkbox\" id=\"" + id + "\" checked><label for=\"" + id + "\">" +
             StatusName(status) + "</label>\n";
    rules +=
        "#" + id + ":not(:checked) ~ table.records tr." + ClassOf(status) + " { display: none; }\n";
  }
  boxes += "<input type=\"checkbox\" id=\"only-stale\"><label for=\"only-stale\">only rows "
           "whose source changed</label>\n";
  rules += "#only-stale:checked ~ table.records tbody tr:not(.stale) { display: none; }\n";
  return rules + "</style>\n" + boxes;
}

std::string HeaderRow(const TRecordNames& Names) {
  const std::string source = Escaped(Names.Source), text = Escaped(Names.Text);
  return "<thead><tr><th style=\"width:10%\">file</th><th style=\"width:12%\">key</th>"
         "<th style=\"width:7%\">status</th><th style=\"width:5%\">source changed</th><th>old " +
         source + "</th><th>new " + source + "</th><th>old " + text + "</th><th>result " + text +
         "</th></tr></thead>\n";
}

} // namespace

std::string ReportHtml(const std::vector<TRecordRow>& Rows, const TRecordNames& Names) {
  TRecordTotals totals;
  for (const TRecordRow& row : Rows)
    totals.Add(row);
  std::string out = "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\">\n"
                    "<title>tagcarry report</title>\n<style>";
  out += Style;
  out += "</style>\n</head><body>\n<h1>tagcarry report</h1>\n<p class=\"statistics\">" +
         Escaped(StatisticsLine(totals, Names.Text)) + "</p>\n";
  out += TotalsHtml(Rows) + FiltersHtml();
  out += "<table class=\"records\">\n" + HeaderRow(Names) + "<tbody>\n";
  for (const TRecordRow& row : Rows)
    out += RowHtml(row);
  return out + "</tbody></table>\n</body></html>\n";
}

} // namespace tagcarry
