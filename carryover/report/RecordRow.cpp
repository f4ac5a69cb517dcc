/*
 * Puts the run's report rows into words and numbers. The naming functions turn status and recoding
 * values into fixed phrases, and StatusText adds the other file a text came from. TotalsOf counts
 * rows through TRecordTotals::Add, and StatisticsLine writes such totals as one line.
 */
#include "carryover/report/RecordRow.h"

namespace tagcarry {

const char* StatusName(TRecordStatus Status) {
  switch (Status) {
  case TRecordStatus::Carried:
    return "carried";
  case TRecordStatus::Same:
    return "same";
  case TRecordStatus::Untranslated:
    return "untranslated";
  case TRecordStatus::New:
    return "new";
  case TRecordStatus::Gone:
    return "gone";
  case TRecordStatus::NoElement:
    return "no element";
  case TRecordStatus::KeptPlaceholder:
    return "kept: old was a placeholder";
  }
  // Reached only by a value outside the enumeration; with no default case, a compiler can warn
  // when a new status is left out.
  return "";
}

const char* RecodingName(TRecoding Recoding) {
  switch (Recoding) {
  case TRecoding::Converted:
    return "converted to UTF-8";
  case TRecoding::LeftAsIs:
    return "left as UTF-8";
  case TRecoding::None:
    break;
  }
  return "";
}

std::string StatusText(const TRecordRow& Row) {
  if (!Row.CarriedFrom.empty())
    return std::string(StatusName(Row.Status)) + " from " + Row.CarriedFrom;
  return StatusName(Row.Status);
}

void TRecordTotals::Add(const TRecordRow& Row) {
  // The status value is the array index, so RecordStatusCount must grow with the enumeration.
  ++ByStatus[static_cast<std::size_t>(Row.Status)];
  Stale += Row.Stale ? 1 : 0;
}

int TRecordTotals::Records() const {
  int records = 0;
  // Gone rows belong to no new file: 5 carried, 3 new and 2 gone make 8 records.
  for (std::size_t s = 0; s < RecordStatusCount; ++s)
    records += static_cast<TRecordStatus>(s) == TRecordStatus::Gone ? 0 : ByStatus[s];
  return records;
}

TRecordTotals TotalsOf(const std::vector<TRecordRow>& Rows) {
  TRecordTotals totals;
  for (const TRecordRow& row : Rows)
    totals.Add(row);
  return totals;
}

namespace {

// Told only when the old files had placeholders over translations.
std::string Kept(const TRecordTotals& Totals) {
  // The phrase brings its own comma, so leaving it out at zero keeps both the list and the sum
  // whole.
  const int kept = Totals.Of(TRecordStatus::KeptPlaceholder);
  return kept == 0 ? std::string() : std::to_string(kept) + " kept (old was a placeholder), ";
}

} // namespace

std::string StatisticsLine(const TRecordTotals& Totals, const std::string& Language) {
  const auto count = [&](TRecordStatus Status) { return std::to_string(Totals.Of(Status)); };
  return std::to_string(Totals.Records()) + " records: " + count(TRecordStatus::Carried) +
         " carried, " + count(TRecordStatus::Same) + " same, " + Kept(Totals) +
         count(TRecordStatus::Untranslated) + " untranslated, " + count(TRecordStatus::New) +
         " new, " + count(TRecordStatus::NoElement) + " without a " + Language + " element; " +
         count(TRecordStatus::Gone) + " gone from the old files, " + std::to_string(Totals.Stale) +
         " with a changed source";
}

} // namespace tagcarry
