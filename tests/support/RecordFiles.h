#pragma once

// Text files of records as a mod holds them: a Texts root of Text elements, each with a Tag
// (the record's key), an English and a Russian child.

#include <optional>
#include <string>
#include <vector>

namespace tagcarry {

struct TRecord {
  std::string Tag;
  std::optional<std::string> Russian; // no Russian element when absent
  std::string English = {};           // when empty: the tag followed by " in English"
};

// How a file is laid out: the encoding its declaration names (none when empty), one level
// of indentation, and the end of each line.
struct TRecordsLayout {
  std::string Encoding;
  std::string Indent = "  ";
  std::string Eol = "\r\n";
};

// The mods' own files name their code page.
inline const TRecordsLayout Windows1251{"windows-1251"};

std::string RecordsXml(const std::vector<TRecord>& Records, const TRecordsLayout& Layout = {});

// "Меч" in Windows-1251: a Russian text as the mods' files hold it.
inline const std::string Sword = "\xCC\xE5\xF7";

// A file of one record, tag "K1" and English "Sword", with the Russian text given.
std::string SwordFile(const std::string& Russian, const TRecordsLayout& Layout = {});

} // namespace tagcarry
