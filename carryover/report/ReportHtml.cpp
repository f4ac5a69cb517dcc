#include "carryover/report/ReportWriters.h"
#include "carryover/report/WordDiff.h"

#include <algorithm>
#include <map>

namespace tagcarry {

namespace {

constexpr TRecordStatus Statuses[] = {
    TRecordStatus::Carried,      TRecordStatus::Same, TRecordStatus::KeptPlaceholder,
    TRecordStatus::Untranslated, TRecordStatus::New,  TRecordStatus::Gone,
    TRecordStatus::NoElement};

// No outside resource. The page reads and filters without script: each file is a section
// closed by default, so that a browser lays out only what is opened, and the status filters
// are check boxes that hide rows through the style sheet alone. A small script adds the
// search box.
constexpr const char* Style = R"(
body { font-family: sans-serif; font-size: 14px; margin: 1em; color: #222; }
table { border-collapse: collapse; margin: 0.5em 0 1em; }
th, td { border: 1px solid #bbb; padding: 2px 6px; vertical-align: top; text-align: left; }
th { background: #eee; }
table.records { width: 100%; table-layout: fixed; }
table.records td { white-space: pre-wrap; overflow-wrap: break-word; }
table.records td.status { white-space: nowrap; }
table.totals td.n { text-align: right; }
details.file { margin: 0.2em 0; }
details.file > summary { cursor: pointer; padding: 2px 0; }
details.long > summary { cursor: pointer; color: #036; }
label { margin-right: 1em; }
del { background: #fcc; } ins { background: #cfc; text-decoration: none; }
.dup { color: #a40; font-size: smaller; }
.note { color: #a40; }
.stopped { color: #c00; font-weight: bold; }
.miss { display: none; }
td.ditto::after { content: "\3003"; color: #999; }
#search { margin: 0.5em 0; width: 30em; }
tr.s-carried td.status { color: #060; } tr.s-untranslated td.status, tr.s-new td.status { color: #a40; }
tr.s-gone td.status, tr.s-no-element td.status { color: #777; } tr.stale td.stale { color: #c00; font-weight: bold; }
)";

// The search box: shown only where script runs. Every row's text is read once, at the first
// search; the sections without a match are hidden, those with one opened when few.
constexpr const char* Script = R"(<script>
(function () {
  var box = document.getElementById('search'), rows = null;
  box.hidden = false;
  box.addEventListener('input', function () {
    var q = box.value.toLowerCase();
    if (!rows) {
      rows = [];
      document.querySelectorAll('table.records tbody tr').forEach(function (r) {
        rows.push([r, r.textContent.toLowerCase(), r.closest('details.file')]);
      });
    }
    var hits = new Set(), shown = 0;
    rows.forEach(function (e) {
      var hit = !q || e[1].indexOf(q) >= 0;
      e[0].classList.toggle('miss', !hit);
      if (hit) {
        hits.add(e[2]);
        ++shown;
      }
    });
    // The sections with a match open only when they are few: laying out thousands of rows
    // would take seconds.
    document.querySelectorAll('details.file').forEach(function (d) {
      d.classList.toggle('miss', q !== '' && !hits.has(d));
      if (q) d.open = hits.has(d) && shown <= 300;
    });
  });
})();
</script>
)";

// Texts longer than this many bytes show their beginning; the whole text opens on demand.
constexpr std::size_t ShortText = 300;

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
    return static_cast<unsigned char>(Byte) < 0x20 ? "&#xFFFD;" : nullptr;
  }
}

// Appends Text so that every byte of it stays text, the clean runs whole.
void AppendEscaped(std::string& Out, std::string_view Text) {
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

std::string ClassOf(TRecordStatus Status) {
  std::string name = StatusName(Status);
  for (char& c : name)
    c = (c >= 'a' && c <= 'z') ? c : '-';
  return "s-" + name;
}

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

std::string Cell(const std::string& Html, const char* Class = nullptr) {
  return Class ? std::string("<td class=\"") + Class + "\">" + Html + "</td>"
               : "<td>" + Html + "</td>";
}

// The first bytes of Text up to about Bytes, not cutting a UTF-8 character.
std::string_view Beginning(std::string_view Text, std::size_t Bytes) {
  std::size_t end = std::min(Bytes, Text.size());
  while (end > 0 && end < Text.size() && (static_cast<unsigned char>(Text[end]) & 0xC0) == 0x80)
    --end;
  return Text.substr(0, end);
}

// A long text shows its beginning and opens to the whole text.
void AppendText(std::string& Out, std::string_view Text) {
  if (Text.size() <= ShortText) {
    AppendEscaped(Out, Text);
    return;
  }
  Out += "<details class=\"long\"><summary>";
  AppendEscaped(Out, Beginning(Text, ShortText / 2));
  Out += "…</summary>";
  AppendEscaped(Out, Text);
  Out += "</details>";
}

void AppendTextCell(std::string& Out, std::string_view Text) {
  Out += "<td>";
  AppendText(Out, Text);
  Out += "</td>";
}

// A text equal to the one in the cell before (the old one of the same kind) is shown by a
// ditto mark, in the style sheet: most rows repeat their texts, and a page half the size
// opens the faster; a search still finds the text in the cell before.
void AppendTextOrDitto(std::string& Out, std::string_view Text, std::string_view Before) {
  if (Text.empty() || Text != Before) {
    AppendTextCell(Out, Text);
    return;
  }
  Out += "<td class=\"ditto\"></td>";
}

void AppendRow(std::string& Out, const TRecordRow& Row) {
  Out.append("<tr class=\"").append(ClassOf(Row.Status)).append(Row.Stale ? " stale\">" : "\">");
  Out += "<td>";
  AppendEscaped(Out, Row.Key);
  if (Row.DuplicateKey)
    Out += " <span class=\"dup\" title=\"the key stands on several records; the first one "
           "decides\">duplicated</span>";
  Out.append("</td><td class=\"status\">");
  AppendEscaped(Out, StatusText(Row));
  if (const char* recoding = RecodingName(Row.Recoding); *recoding)
    Out.append(" <span class=\"recoded\">").append(recoding).append("</span>");
  Out.append("</td><td class=\"stale\">").append(Row.Stale ? "yes" : "no").append("</td>");
  AppendTextCell(Out, Row.OldSource);
  Out += "<td>";
  if (Row.Stale && Row.Status != TRecordStatus::Gone)
    AppendDiff(Out, Row.OldSource, Row.NewSource);
  else
    AppendText(Out, Row.NewSource);
  Out += "</td>";
  AppendTextCell(Out, Row.OldText);
  AppendTextOrDitto(Out, Row.NewText, Row.OldText);
  AppendTextCell(Out, Row.ResultText);
  Out += "</tr>\n";
}

// The files of the report, sorted by path: their rows in the order the run met them, and
// what the notes say of them.
struct TFileSection {
  std::vector<const TRecordRow*> Rows;
  TRecordTotals Totals;
  std::string Note;
};
using TSections = std::map<std::string, TFileSection>;

TSections SectionsOf(const std::vector<TRecordRow>& Rows, const TReportNotes& Notes) {
  TSections sections;
  for (const TRecordRow& row : Rows) {
    TFileSection& section = sections[row.File];
    section.Rows.push_back(&row);
    section.Totals.Add(row);
  }
  for (const auto& [file, note] : Notes.Files)
    sections[file].Note = note;
  return sections;
}

std::string NoteHtml(const std::string& Note) {
  return Note.empty() ? std::string() : " <span class=\"note\">(" + Escaped(Note) + ")</span>";
}

// Totals per file, each linked to its section, then over all files.
std::string TotalsHtml(const TSections& Sections, const TRecordTotals& All) {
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
  int index = 0;
  for (const auto& [file, section] : Sections)
    line("<a href=\"#f" + std::to_string(++index) + "\">" + Escaped(file) + "</a>" +
             NoteHtml(section.Note),
         section.Totals);
  line("<b>all files</b>", All);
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
    rules += "#" + id + ":not(:checked) ~ details table.records tr." + ClassOf(status) +
             " { display: none; }\n";
  }
  boxes += "<input type=\"checkbox\" id=\"only-stale\"><label for=\"only-stale\">only rows "
           "whose source changed</label>\n";
  rules += "#only-stale:checked ~ details table.records tbody tr:not(.stale) { display: none; }\n";
  boxes += "<br><input type=\"search\" id=\"search\" hidden placeholder=\"search keys and "
           "texts\">\n";
  return rules + "</style>\n" + boxes;
}

std::string HeaderRow(const TRecordNames& Names) {
  const std::string source = Escaped(Names.Source), text = Escaped(Names.Text);
  return "<thead><tr><th style=\"width:13%\">key</th><th style=\"width:8%\">status</th>"
         "<th style=\"width:6%\">source changed</th><th>old " +
         source + "</th><th>new " + source + "</th><th>old " + text + "</th><th>new " + text +
         "</th><th>result " + text + "</th></tr></thead>\n";
}

std::string RecordsText(int Records) {
  return std::to_string(Records) + (Records == 1 ? " record" : " records");
}

void AppendSection(std::string& Out, int Index, const std::string& File,
                   const TFileSection& Section, const std::string& Header) {
  Out += "<details class=\"file\" id=\"f" + std::to_string(Index) + "\"><summary>" + Escaped(File) +
         " — " + RecordsText(Section.Totals.Records()) + NoteHtml(Section.Note) + "</summary>\n";
  if (Section.Rows.empty()) {
    Out += "</details>\n";
    return;
  }
  Out += "<table class=\"records\">\n" + Header + "<tbody>\n";
  for (const TRecordRow* row : Section.Rows)
    AppendRow(Out, *row);
  Out += "</tbody></table></details>\n";
}

} // namespace

std::string ReportHtml(const std::vector<TRecordRow>& Rows, const TRecordNames& Names,
                       const TReportNotes& Notes) {
  const TRecordTotals totals = TotalsOf(Rows);
  const TSections sections = SectionsOf(Rows, Notes);
  std::string out = "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\">\n"
                    "<title>tagcarry report</title>\n<style>";
  out += Style;
  out += "</style>\n</head><body>\n<h1>tagcarry report</h1>\n";
  if (!Notes.StoppedAt.empty())
    out += "<p class=\"stopped\">stopped at " + Escaped(Notes.StoppedAt) +
           "; the report shows what was done before</p>\n";
  out += "<p class=\"statistics\">" + Escaped(StatisticsLine(totals, Names.Text)) + "</p>\n";
  out += TotalsHtml(sections, totals) + FiltersHtml();
  const std::string header = HeaderRow(Names);
  int index = 0;
  for (const auto& [file, section] : sections)
    AppendSection(out, ++index, file, section, header);
  return out + Script + "</body></html>\n";
}

} // namespace tagcarry
