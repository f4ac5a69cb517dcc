#pragma once

// The records of a file pair as the report sees them: the new file's found before the merge
// and judged by what the merge did, the old file's as the old-text table holds them.

#include "carryover/carry/MergePass.h"
#include "carryover/report/RecordRow.h"
#include "carryover/report/TextForPeople.h"
#include "carryover/run/RunOptions.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace tagcarry {

class TOldTable;
class TXmlElem;
class TXmlElems;

// A record of the new file (carryover/carry/RecordWalk.h). The texts are copied when the survey is
// taken; only Texts point into the tree, for judging the record after the merge.
struct TTreeRecord {
  std::string Key;
  std::string Source;              // the source-language text; empty without such an element
  std::vector<TXmlElem*> Texts;    // the record's texts, while the document lives
  std::vector<std::string> Before; // each text's words as written, when the survey was taken
};

// Every record below List (a root's child list), in document order.
std::vector<TTreeRecord> SurveyRecords(TXmlElems& List, const TRecordNames& Names);

// A text's words as a reader of the written file finds them: its text, and for a structured
// text its word forms after it.
std::string WordsOf(const TXmlElem& Text);

using TMergeMarks = std::unordered_map<const TXmlElem*, TMergeMark>;

// What the report needs of a merged pair.
struct TPairRecords {
  const std::vector<TTreeRecord>& New;
  TCharset NewCharset;
  const TOldTable& Old; // still holding the pair's old file
  TCharset OldCharset;
  const TMergeMarks& Marks;
};

// Appends the rows of a merged pair: one per record of the new file, then one per old key
// the new file lacks. An old key answers with its first entry, as in the merge.
void AppendPairRows(const std::string& File, const TPairRecords& Pair,
                    std::vector<TRecordRow>& Rows);

} // namespace tagcarry
