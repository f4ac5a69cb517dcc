#pragma once

// The records of a file pair as the report sees them: found in both trees before the merge,
// and judged after it.

#include "carryover/RecordRow.h"
#include "carryover/RunOptions.h"
#include "carryover/TextForPeople.h"

#include <string>
#include <vector>

namespace tagcarry {

class TXmlElem;
class TXmlElems;

// A record: an element whose child list holds a "Tag". Its key is the first "Tag"'s value,
// as in the merge; its text the first carried-language element after that "Tag". The
// texts are copied when the survey is taken, so that a record outlives its document; only
// Text points into the tree, for judging the new file's records after the merge.
struct TTreeRecord {
  std::string Key;
  std::string Source;       // the source-language text; empty without such an element
  bool HasText = false;     // whether the record has a carried-language element
  std::string TextBefore;   // that element's text as written, when the survey was taken
  TXmlElem* Text = nullptr; // that element, while its document lives
};

// One file of a pair: its records in document order and how its bytes are meant.
struct TSurveyedFile {
  std::vector<TTreeRecord> Records;
  TCharset Charset = TCharset::Cp1251;
};

// Every record below List (a root's child list), in document order.
std::vector<TTreeRecord> SurveyRecords(TXmlElems& List, const TRecordNames& Names);

// Appends the rows of a merged pair, judged by what the texts are now: one per record of
// the new file, then one per old key the new file lacks. An old key answers with its first
// record, as the old-text table does.
void AppendPairRows(const std::string& File, const TSurveyedFile& New, const TSurveyedFile& Old,
                    std::vector<TRecordRow>& Rows);

} // namespace tagcarry
