/*
 * Lays out a generated mod as two folder trees. Weights are drawn for all text files first,
 * because a file's size is its share of their sum; then the text pairs are written, then a fixed
 * list of other files with equal bytes on both sides, and last an empty folder and a hidden file
 * for the new tree only. One generator makes these choices in sequence, so an added or moved draw
 * shifts those after it. The contents of the text files use seeds derived from the file number
 * instead.
 */
#include "ModTree.h"

#include "ModFile.h"
#include "Random.h"
#include "Sink.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <string_view>
#include <vector>

namespace tagcarry {

namespace fs = std::filesystem;

namespace {

constexpr std::array<std::string_view, 11> TextFolders = {
    "Data/Texts",
    "Data/Texts/Items",
    "Data/Texts/Quests",
    "Data/Texts/Quests/Act1",
    "Data/Texts/Quests/Act2",
    "Data/Texts/Dialogs",
    "Data/Texts/Dialogs/Characters",
    "Data/UI",
    "Data/UI/Menus",
    "Data/\xD0\x9B\xD0\xBE\xD0\xBA\xD0\xB0\xD0\xBB\xD1\x8C", // a folder with a Cyrillic name
    "."};

constexpr std::array<std::string_view, 6> TextNames = {"items", "quests", "dialogs",
                                                       "menu",  "npc",    "skills"};

struct TOtherFile {
  std::string_view Path;
  bool Binary;
};

// Some names only come close to a lower-case ".xml" ending. Their content is filler too, not XML.
constexpr std::array<TOtherFile, 12> OtherFiles = {{
    {"readme.txt", false},
    {"mod.ini", false},
    {"Scripts/main.lua", false},
    {"Scripts/quests.lua", false},
    {"Textures/icons.dds", true},
    {"Textures/ui/frame.png", true},
    {"Data/Texts/items.xml.bak", false},
    {"Data/Texts/LEGACY.XML", false},
    {"Data/UI/layout.xml.txt", false},
    {"Sounds/voice_01.ogg", true},
    {"Sounds/voice_02.ogg", true},
    {"Data/Models/hero.bin", true},
}};

// Writes exactly Size bytes: blocks of 4096 are filled whole and the last one is cut, so 5000
// gives 4096 and then 904.
void WriteOther(TRandom& Random, const fs::path& File, bool Binary, std::int64_t Size) {
  fs::create_directories(File.parent_path());
  TSink sink(File.string());
  std::string block;
  while (sink.Bytes() < Size) {
    block.clear();
    for (int i = 0; i < 4096; ++i) {
      if (Binary) {
        block += static_cast<char>(Random.Below(256));
      } else {
        // Of 40 values, 26 give letters, 10 a space, 2 a CR and 2 an LF, so line-end bytes mostly
        // come unpaired.
        const auto c = Random.Below(40);
        block += c < 26 ? static_cast<char>('a' + c) : c < 36 ? ' ' : c < 38 ? '\r' : '\n';
      }
    }
    sink.Put(std::string_view(block).substr(
        0, static_cast<std::size_t>(std::min<std::int64_t>(4096, Size - sink.Bytes()))));
  }
  sink.Close();
}

} // namespace

TTreeCounts WriteModTree(const TTreeOptions& Options, const std::string& Root) {
  TRandom r(MixSeed(Options.Seed, 0x74726565ull));
  TTreeCounts counts;
  const fs::path newRoot = fs::path(Root) / "new";
  const fs::path oldRoot = fs::path(Root) / "old";

  // Sizes with a long tail: most files are small, a few are large.
  std::vector<double> weights;
  double sum = 0;
  for (int i = 0; i < Options.Pairs; ++i) {
    // Turns [0, 1) into (0, 1], which keeps zero away from the negative power below.
    const double u = 1.0 - r.Unit();
    // The weight is 1 for u = 1 and about 6.8 for u = 0.1; the cap takes effect only below roughly
    // u = 0.001.
    const double w = std::min(std::pow(u, -1.0 / 1.2), 300.0);
    weights.push_back(w);
    sum += w;
  }
  const double textBytes = static_cast<double>(Options.TotalBytes) * (1.0 - Options.OtherShare);

  for (int i = 0; i < Options.Pairs; ++i) {
    const std::string_view folder = TextFolders[r.Below(TextFolders.size())];
    std::string name(TextNames[r.Below(TextNames.size())]);
    name += '_';
    // The running number keeps names unique, even when folder and base name are drawn again.
    name += std::to_string(i);
    name += ".xml";
    const fs::path rel = fs::path(std::string(folder)) / name;
    fs::create_directories((newRoot / rel).parent_path());
    fs::create_directories((oldRoot / rel).parent_path());

    TModOptions mod;
    mod.Seed = MixSeed(Options.Seed, static_cast<std::uint64_t>(i));
    // With 188 MB of text, a weight of 2 in a sum of 1000 gives about 376 KB. The floor of 1024
    // can push the total above the request.
    mod.TargetBytes = std::max<std::int64_t>(
        1024, static_cast<std::int64_t>(textBytes * weights[static_cast<std::size_t>(i)] / sum));
    mod.Changed = Options.Changed;
    // One file in twenty-five exists only in the new version; it is copied as it is.
    const bool newOnly = i % 25 == 24;
    TSink newSink((newRoot / rel).lexically_normal().string());
    // The empty path makes this sink count without creating a file, while the writer runs as for a
    // pair.
    TSink oldSink(newOnly ? std::string() : (oldRoot / rel).lexically_normal().string());
    const TModCounts c = WriteModPair(mod, newSink, oldSink);
    newSink.Close();
    oldSink.Close();
    counts.NewBytes += newSink.Bytes();
    counts.NewRecords += c.NewRecords;
    if (newOnly) {
      ++counts.NewOnlyTexts;
    } else {
      ++counts.Pairs;
      counts.OldBytes += oldSink.Bytes();
      counts.ChangedRecords += c.ChangedRecords;
    }
  }

  const auto otherBytes =
      static_cast<std::int64_t>(static_cast<double>(Options.TotalBytes) * Options.OtherShare);
  for (const TOtherFile& f : OtherFiles) {
    // The factor runs from 1/8 to 15/8 of an even share.
    const std::int64_t size = std::max<std::int64_t>(
        100, otherBytes / static_cast<std::int64_t>(OtherFiles.size()) * r.Between(1, 15) / 8);
    // Drawn once per file and used for both sides, which is what makes the two copies identical.
    const std::uint64_t seed = r.Next();
    for (const fs::path& side : {newRoot, oldRoot}) {
      TRandom content(seed);
      WriteOther(content, side / std::string(f.Path), f.Binary, size);
    }
    ++counts.OtherFiles;
    counts.NewBytes += size;
  }
  // An empty folder, and a hidden file.
  fs::create_directories(newRoot / "Data/Empty");
  {
    TRandom content(r.Next());
    WriteOther(content, newRoot / ".modinfo", false, 200);
    ++counts.OtherFiles;
  }
  return counts;
}

} // namespace tagcarry
