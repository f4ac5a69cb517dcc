/*
 * Generates both versions of a text file in one pass. A writer draws the layout (groups, comments,
 * records) from one random stream and sends that markup to both sinks, while each record is built
 * once and then written to either version with its own Russian text. A record's content and its
 * fate come from two further streams seeded by its index, so changing the shares of changed, added
 * or dropped records leaves the text of a given record as it was. The new version alone decides
 * when to stop.
 */
#include "ModFile.h"

#include "Random.h"
#include "Texts.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace tagcarry {

namespace {

constexpr std::string_view Eol = "\r\n";
constexpr int MaxGroupDepth = 4;

constexpr std::array<std::string_view, 4> RootNames = {"Texts", "StringTable", "Localization",
                                                       "Strings"};
constexpr std::array<std::string_view, 6> Categories = {"ITEM", "QUEST", "DLG",
                                                        "UI",   "NPC",   "SKILL"};

// A record cut in two around its Russian element, so that both versions can be put together from
// the same pieces.
struct TRecordText {
  std::string Head;    // from the record's start tag up to the Russian element
  std::string Russian; // the old version's Russian text (escaped)
  std::string English; // the English text (escaped), the untranslated fallback
  std::string Tail;    // after the Russian element, the record's end tag included
  // When set, Russian stays empty and the old version gets a self-closing element.
  bool EmptyRussianTag = false;
};

void Indent(int Depth, std::string& Out) {
  Out.append(static_cast<std::size_t>(Depth), '\t');
}

// Text goes in as it stands, so it must already be escaped.
void AppendElement(int Depth, std::string_view Name, const std::string& Text, std::string& Out) {
  Indent(Depth, Out);
  Out += '<';
  Out += Name;
  Out += '>';
  Out += Text;
  Out += "</";
  Out += Name;
  Out += '>';
  Out += Eol;
}

// Joins category, word and an index padded to six digits, such as ITEM_SWORD_000042. Longer
// numbers are kept whole.
std::string MakeKey(TRandom& Random, std::int64_t Index) {
  std::string key(Categories[Random.Below(Categories.size())]);
  key += '_';
  AppendIdentifierWord(Random, key);
  key += '_';
  std::string number = std::to_string(Index);
  key.append(number.size() < 6 ? 6 - number.size() : 0, '0');
  key += number;
  return key;
}

// One record, the same in both versions apart from its Russian text.
TRecordText MakeRecord(std::uint64_t Seed, std::int64_t Index, int Depth) {
  TRandom r(MixSeed(Seed, static_cast<std::uint64_t>(Index)));
  TRecordText rec;
  std::string& h = rec.Head;
  Indent(Depth, h);
  if (r.Chance(0.25)) {
    h += "<Text id=\"";
    h += std::to_string(Index);
    // Both endings begin with the quote that closes the id value.
    h += r.Chance(0.5) ? "\" type=\"dialog\">" : "\" hidden='0'>";
  } else {
    h += "<Text>";
  }
  h += Eol;
  if (r.Chance(0.04)) {
    Indent(Depth + 1, h);
    h += "<!-- checked by the editor -->";
    h += Eol;
  }
  // A key seen before (now and then), so that the first record with a key decides.
  const std::int64_t keyIndex = Index > 10 && r.Chance(0.003) ? Index / 2 : Index;
  // The key has a stream of its own, seeded by keyIndex, so a repeat matches in category, word and
  // number: index 40 then gets the key derived for index 20. The constant keeps this stream apart
  // from the record's own.
  TRandom keyRandom(MixSeed(Seed ^ 0x6B6579ull, static_cast<std::uint64_t>(keyIndex)));
  AppendElement(Depth + 1, "Tag", MakeKey(keyRandom, keyIndex), h);
  AppendPhrase(r, TLanguage::English, 2, 28, rec.English);
  AppendElement(Depth + 1, "English", rec.English, h);
  if (r.Chance(0.7)) {
    std::string text;
    AppendPhrase(r, TLanguage::German, 2, 28, text);
    AppendElement(Depth + 1, "German", text, h);
  }
  if (r.Chance(0.5)) {
    std::string text;
    AppendPhrase(r, TLanguage::French, 2, 28, text);
    AppendElement(Depth + 1, "French", text, h);
  }
  if (r.Chance(0.03))
    rec.EmptyRussianTag = true; // written as <Russian/> with an empty text
  else
    AppendPhrase(r, TLanguage::Russian, 2, 28, rec.Russian);
  if (r.Chance(0.1)) {
    std::string note;
    AppendPhrase(r, TLanguage::English, 1, 6, note);
    AppendElement(Depth + 1, "Note", note, rec.Tail);
  }
  Indent(Depth, rec.Tail);
  rec.Tail += "</Text>";
  rec.Tail += Eol;
  return rec;
}

// A null Text gives the self-closing form, an empty string gives a start and an end tag with
// nothing between. Depth is that of the record, not of the element.
void AppendRussian(int Depth, const std::string* Text, std::string& Out) {
  if (Text == nullptr) {
    Indent(Depth + 1, Out);
    Out += "<Russian/>";
    Out += Eol;
  } else {
    AppendElement(Depth + 1, "Russian", *Text, Out);
  }
}

// Keeps references to the options and sinks, which must outlive it. The layout stream is salted
// with the largest 64-bit number, out of reach of the record indexes that salt the other streams.
class TPairWriter {
public:
  TPairWriter(const TModOptions& Options, TSink& New, TSink& Old)
      : Opt(Options), NewSink(New), OldSink(Old), Structure(MixSeed(Options.Seed, ~0ull)) {}

  TModCounts Run() {
    const std::string_view root = RootNames[Structure.Below(RootNames.size())];
    const std::string prolog = std::string("<?xml version=\"1.0\" encoding=\"windows-1251\"?>") +
                               std::string(Eol) + "<!-- Text table of the mod, generated -->" +
                               std::string(Eol) + "<" + std::string(root) + ">" + std::string(Eol);
    Both(prolog);
    std::vector<std::string> groups;
    std::int64_t index = 0;
    while (!Done()) {
      // Branches fall through when they cannot apply: 0.01 with four groups open closes one
      // instead of opening a fifth, and 0.02 with none open writes a comment. From 0.035 up it is
      // a record.
      const double step = Structure.Unit();
      const int depth = static_cast<int>(groups.size()) + 1;
      if (step < 0.015 && static_cast<int>(groups.size()) < MaxGroupDepth) {
        std::string name = "Group";
        std::string line;
        Indent(depth, line);
        line += "<" + name + " name=\"";
        AppendIdentifierWord(Structure, line);
        line += "\">";
        line += Eol;
        Both(line);
        groups.push_back(name);
      } else if (step < 0.03 && !groups.empty()) {
        CloseGroup(groups);
      } else if (step < 0.035) {
        std::string line;
        Indent(depth, line);
        line += "<!-- ";
        AppendIdentifierWord(Structure, line);
        line += " section -->";
        line += Eol;
        Both(line);
      } else {
        WriteRecord(index++, depth);
      }
    }
    // Done can stop the loop inside nested groups; closing them keeps the XML well formed.
    while (!groups.empty())
      CloseGroup(groups);
    Both("</" + std::string(root) + ">" + std::string(Eol));
    return Counts;
  }

private:
  // Tested only between steps, so a size limit is overrun by the last step and the closing tags.
  // Dropped records do not count towards Records.
  bool Done() const {
    return Opt.Records >= 0 ? Counts.NewRecords >= Opt.Records : NewSink.Bytes() >= Opt.TargetBytes;
  }

  void Both(const std::string& Text) {
    NewSink.Put(Text);
    OldSink.Put(Text);
  }

  // The indent is taken before the pop, when the group count equals the depth at which the start
  // tag was written.
  void CloseGroup(std::vector<std::string>& Groups) {
    std::string line;
    Indent(static_cast<int>(Groups.size()), line);
    line += "</" + Groups.back() + ">";
    line += Eol;
    Both(line);
    Groups.pop_back();
  }

  void WriteRecord(std::int64_t Index, int Depth) {
    const TRecordText rec = MakeRecord(Opt.Seed, Index, Depth);
    TRandom fate(MixSeed(Opt.Seed ^ 0x66617465ull, static_cast<std::uint64_t>(Index)));
    const bool dropped = fate.Chance(Opt.Dropped);
    // The fates exclude each other. Added is drawn only for records that were not dropped, which
    // makes it a share of the new version's records.
    const bool added = !dropped && fate.Chance(Opt.Added);
    const bool changed = !dropped && !added && fate.Chance(Opt.Changed);
    const std::string* oldText = rec.EmptyRussianTag ? nullptr : &rec.Russian;

    // The new version: untranslated (English or empty) where the text changed or is new.
    std::string newText;
    const std::string* newRussian = oldText;
    if (added || changed) {
      // About one time in five newText stays empty, which stands for a text not filled in yet.
      if (fate.Chance(0.8) || rec.English == rec.Russian)
        newText = rec.English;
      newRussian = &newText;
    }
    std::string out;
    if (!dropped) {
      out = rec.Head;
      AppendRussian(Depth, newRussian, out);
      out += rec.Tail;
      NewSink.Put(out);
      ++Counts.NewRecords;
    }
    if (!added) {
      out = rec.Head;
      AppendRussian(Depth, oldText, out);
      out += rec.Tail;
      OldSink.Put(out);
      ++Counts.OldRecords;
    }
    const std::string empty;
    // Compares the texts instead of trusting the flag: a changed record that goes from the
    // self-closing form to an empty element does not count.
    if (!dropped && !added && (newRussian ? *newRussian : empty) != (oldText ? *oldText : empty))
      ++Counts.ChangedRecords;
  }

  const TModOptions& Opt;
  TSink& NewSink;
  TSink& OldSink;
  TRandom Structure;
  TModCounts Counts;
};

} // namespace

TModCounts WriteModPair(const TModOptions& Options, TSink& New, TSink& Old) {
  return TPairWriter(Options, New, Old).Run();
}

} // namespace tagcarry
