#pragma once

// The old version's records across all its files, for a key that moved to another file or a
// file that was renamed: in these mods a key is unique across the whole mod, so its old
// text may stand in any old file. Read once before the walk; holds keys and texts only.

#include "carryover/carry/TextBlocks.h"
#include "platform/FileSystem.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tagcarry {

class TOldTable;

class TWholeOldTable {
public:
  struct THit {
    std::string_view Key;
    std::string_view Text;
    const std::string* File; // relative to the old-version folder
    bool Placeholder;        // the text only repeats the record's own source text
  };

  // One old file's records as its table holds them: each key with its first record's text,
  // in the order of the keys' first records.
  struct TFileRecords {
    std::vector<std::string> Keys, Texts;
    std::vector<char> Placeholders;
    std::int32_t Count = 0;  // the file's records, keys met again included
    bool Structured = false; // some texts stood in structured elements, with word forms
  };

  // Reads every ".xml" file below Top (ExcludedFolder left out, as the walk does), Jobs at a
  // time, and adds them in the walk's order; Language is the element the texts are taken
  // from, Source the one a placeholder repeats. A file that cannot be read is passed over:
  // its pair, if it has one, tells why.
  static std::unique_ptr<TWholeOldTable> Read(const TFolderRef& Top,
                                              const std::string& ExcludedFolder,
                                              const std::string& Language,
                                              const std::string& Source, int Jobs);

  // Adds one file's records; File is its path relative to the old-version folder.
  void AddFile(const std::string& File, const TFileRecords& Records);

  // The old text of Key: from a file named BareName when one has the key, else from the
  // first file in the walk's order that has it; within a file, its first record. None when
  // no old file has the key.
  std::optional<THit> Find(std::string_view Key, std::string_view BareName) const;

  // Refills Table with the records of the old file File as reading it would, and gives the
  // number of its records; none when File was not read (a pair then reads it itself, and
  // tells why it cannot) or holds structured texts, whose word forms are not kept here.
  std::optional<std::int32_t> FillTable(const std::string& File, TOldTable& Table) const;

  std::size_t EntryCount() const { return Entries.size(); }
  // The bytes of keys and texts held.
  std::size_t TextBytes() const { return Texts.Used(); }

private:
  struct TEntry {
    std::string_view Key;
    std::string_view Text;
    std::uint32_t File;
    std::int32_t Next; // the entry of the same key in a later file; -1 for none
    bool Placeholder;
  };
  struct TChain {
    std::int32_t First;
    std::int32_t Last;
  };

  TTextBlocks Texts{std::size_t{1} << 20}; // keys and texts, back to back
  std::vector<std::string> Files;
  // Each file's entries, which stand together: where they begin and end, and how many
  // records the file has (a key's later records in a file make no entry).
  struct TFileEntries {
    std::size_t Begin, End;
    std::int32_t Records;
    bool Structured;
  };
  std::vector<TFileEntries> FileEntries;
  std::unordered_map<std::string, std::uint32_t> FileIndex;
  std::vector<TEntry> Entries;
  std::unordered_map<std::string_view, TChain> Keys;
};

} // namespace tagcarry
