// tagcarry_gen: deterministic corpus generator for the benchmarks.
//
//   tagcarry_gen file OUT.xml [--size BYTES | --records N] [--seed S] [--old]
//   tagcarry_gen pair DIR     [--size BYTES | --records N] [--seed S] [--changed P]
//   tagcarry_gen tree DIR     [--pairs N] [--total BYTES] [--seed S] [--changed P]
//
// Sizes take the suffixes K, M and G (powers of 1000). The same arguments always give the
// same bytes.

#include "ModFile.h"
#include "ModTree.h"
#include "Sink.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace tagcarry {

namespace {

// Exit code for a bad command line, kept apart from the 1 that main returns when the run itself
// fails.
constexpr int UsageError = 64;

// Takes a number with an optional unit: stod reads as far as the number goes, and whatever is left
// must be a known suffix, so "1.5M" gives 1500000 and "5x" raises. Text that does not start with a
// number raises inside stod. ParseArgs uses this for record counts too, so "10K" there means 10000
// records.
std::int64_t ParseSize(const std::string& Text) {
  std::size_t used = 0;
  const double value = std::stod(Text, &used);
  double unit = 1;
  const std::string suffix = Text.substr(used);
  if (suffix == "K" || suffix == "k")
    unit = 1e3;
  else if (suffix == "M")
    unit = 1e6;
  else if (suffix == "G")
    unit = 1e9;
  else if (!suffix.empty())
    throw std::invalid_argument("bad size: " + Text);
  // The cast drops any fraction: "2.7" becomes 2.
  return static_cast<std::int64_t>(value * unit);
}

struct TArgs {
  std::string Command;
  std::string Target;
  // Negative means not given, both here and in Records; ModOptionsOf and the pair writer rely on
  // it.
  std::int64_t Size = -1;
  std::int64_t Records = -1;
  std::uint64_t Seed = 1;
  double Changed = 0.3;
  int Pairs = 500;
  std::int64_t Total = 200ll * 1000 * 1000;
  bool Old = false;
};

// Reads command and target by position, then the options in any order; a repeated option keeps its
// last value. Options that the command does not use are accepted, and the command name itself is
// only checked in Run.
TArgs ParseArgs(int argc, char** argv) {
  if (argc < 3)
    throw std::invalid_argument("missing command or target");
  TArgs a;
  a.Command = argv[1];
  a.Target = argv[2];
  for (int i = 3; i < argc; ++i) {
    const std::string opt = argv[i];
    // The one option without a value, so it has to be handled before the next argument is taken as
    // one.
    if (opt == "--old") {
      a.Old = true;
      continue;
    }
    if (i + 1 >= argc)
      throw std::invalid_argument("missing value for " + opt);
    const std::string value = argv[++i];
    if (opt == "--size")
      a.Size = ParseSize(value);
    else if (opt == "--records")
      a.Records = ParseSize(value);
    else if (opt == "--seed")
      a.Seed = std::stoull(value);
    else if (opt == "--changed")
      a.Changed = std::stod(value);
    else if (opt == "--pairs")
      a.Pairs = std::stoi(value);
    else if (opt == "--total")
      a.Total = ParseSize(value);
    else
      throw std::invalid_argument("unknown option " + opt);
  }
  return a;
}

TModOptions ModOptionsOf(const TArgs& a) {
  TModOptions o;
  o.Seed = a.Seed;
  o.Records = a.Records;
  // Without --size the default of TModOptions stays. A record count of zero or more wins over the
  // size in the writer.
  if (a.Size >= 0)
    o.TargetBytes = a.Size;
  o.Changed = a.Changed;
  return o;
}

int Run(const TArgs& a) {
  namespace fs = std::filesystem;
  if (a.Command == "file") {
    TSink file(a.Target);
    // WriteModPair needs two sinks, so the unwanted version goes to one that only counts. With
    // --old the size limit is still measured on the new version, through the byte count of this
    // sink.
    TSink none("");
    const TModCounts c = a.Old ? WriteModPair(ModOptionsOf(a), none, file)
                               : WriteModPair(ModOptionsOf(a), file, none);
    // Closed before the report, so that a failed write raises instead of being followed by a
    // success line.
    file.Close();
    std::printf("%s: %lld bytes, %lld records\n", a.Target.c_str(),
                static_cast<long long>(file.Bytes()),
                static_cast<long long>(a.Old ? c.OldRecords : c.NewRecords));
    return 0;
  }
  if (a.Command == "pair") {
    fs::create_directories(fs::path(a.Target) / "new");
    fs::create_directories(fs::path(a.Target) / "old");
    TSink newFile((fs::path(a.Target) / "new" / "texts.xml").string());
    TSink oldFile((fs::path(a.Target) / "old" / "texts.xml").string());
    const TModCounts c = WriteModPair(ModOptionsOf(a), newFile, oldFile);
    newFile.Close();
    oldFile.Close();
    std::printf("%s: new %lld bytes, %lld records; old %lld bytes, %lld records; %lld changed\n",
                a.Target.c_str(), static_cast<long long>(newFile.Bytes()),
                static_cast<long long>(c.NewRecords), static_cast<long long>(oldFile.Bytes()),
                static_cast<long long>(c.OldRecords), static_cast<long long>(c.ChangedRecords));
    return 0;
  }
  if (a.Command == "tree") {
    TTreeOptions o;
    o.Seed = a.Seed;
    o.Pairs = a.Pairs;
    o.TotalBytes = a.Total;
    o.Changed = a.Changed;
    const TTreeCounts c = WriteModTree(o, a.Target);
    std::printf("%s: %d file pairs, %d new-only text files, %d other files; new %lld bytes, "
                "old %lld bytes; %lld records, %lld changed\n",
                a.Target.c_str(), c.Pairs, c.NewOnlyTexts, c.OtherFiles,
                static_cast<long long>(c.NewBytes), static_cast<long long>(c.OldBytes),
                static_cast<long long>(c.NewRecords), static_cast<long long>(c.ChangedRecords));
    return 0;
  }
  throw std::invalid_argument("unknown command " + a.Command);
}

} // namespace

} // namespace tagcarry

using namespace tagcarry;

int main(int argc, char** argv) {
  TArgs args;
  try {
    args = ParseArgs(argc, argv);
  } catch (const std::exception& e) {
    std::fprintf(stderr,
                 "tagcarry_gen: %s\nusage: tagcarry_gen file|pair|tree TARGET [--size B] "
                 "[--records N] [--seed S] [--changed P] [--pairs N] [--total B] [--old]\n",
                 e.what());
    return UsageError;
  }
  // Unlike the block above, this prints no usage text: the arguments were parsed, and what fails
  // here is the run, an unknown command included.
  try {
    return Run(args);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "tagcarry_gen: %s\n", e.what());
    return 1;
  }
}
