// bench_xml: load and save throughput and memory of our XML library beside other XML
// libraries, on the same bytes in memory, in one run.
//
//   bench_xml [--reps N] [--json OUT.json] [--only LIBRARY] FILE...
//
// --only measures one library alone (for profiling it under perf or callgrind).
// Every sample runs in a fresh child process (see Measure.h); the figures are the medians
// of N samples (more for small files), taken in turns so that a noisy moment hits every
// library alike.

#include "Measure.h"
#include "Peer.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace tagcarry {

namespace {

struct TResult {
  std::string Peer;
  std::string Error;
  std::vector<TSample> Samples;
};

template <typename F> double Median(const std::vector<TSample>& Samples, F Field) {
  std::vector<double> v;
  for (const TSample& s : Samples)
    v.push_back(static_cast<double>(Field(s)));
  std::sort(v.begin(), v.end());
  if (v.empty())
    return 0;
  const std::size_t m = v.size() / 2;
  return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

struct TFigures {
  double LoadSeconds, SaveSeconds, LoadPeak, Held, SavePeak, Output, LoadCpu, SaveCpu;
};

TFigures FiguresOf(const TResult& r) {
  return {Median(r.Samples, [](const TSample& s) { return s.LoadSeconds; }),
          Median(r.Samples, [](const TSample& s) { return s.SaveSeconds; }),
          Median(r.Samples, [](const TSample& s) { return s.LoadPeakBytes; }),
          Median(r.Samples, [](const TSample& s) { return s.HeldBytes; }),
          Median(r.Samples, [](const TSample& s) { return s.SavePeakBytes; }),
          Median(r.Samples, [](const TSample& s) { return s.OutputBytes; }),
          Median(r.Samples, [](const TSample& s) { return s.LoadCpuSeconds; }),
          Median(r.Samples, [](const TSample& s) { return s.SaveCpuSeconds; })};
}

std::string JsonString(const std::string& Text) {
  std::string out = "\"";
  for (char c : Text) {
    if (c == '"' || c == '\\')
      out += '\\';
    if (static_cast<unsigned char>(c) < 32)
      continue;
    out += c;
  }
  return out + "\"";
}

constexpr int MaxReps = 51;
constexpr double MinSeconds = 5;

const char* WarmUpDocument = "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n"
                             "<Texts><Text><Tag>K</Tag><Russian>\xCC\xE5\xF7</Russian></Text>"
                             "</Texts>\r\n";

// A ratio to pugixml, or "n/a" when pugixml was not measured (left out of the build or
// failed on the file): never a ratio to nothing.
std::string Ratio(const void* Reference, double Value) {
  if (!Reference)
    return "n/a";
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", Value);
  return text;
}

} // namespace

} // namespace tagcarry

using namespace tagcarry;

int main(int argc, char** argv) {
  int reps = 5;
  std::string jsonPath;
  std::string only;
  std::vector<std::string> files;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--reps" && i + 1 < argc)
      reps = std::max(1, std::stoi(argv[++i]));
    else if (a == "--json" && i + 1 < argc)
      jsonPath = argv[++i];
    else if (a == "--only" && i + 1 < argc)
      only = argv[++i];
    else if (!a.empty() && a[0] == '-') {
      std::fprintf(stderr,
                   "usage: bench_xml [--reps N] [--json OUT.json] [--only LIBRARY] FILE...\n");
      return 64;
    } else
      files.push_back(a);
  }
  if (files.empty()) {
    std::fprintf(stderr,
                 "usage: bench_xml [--reps N] [--json OUT.json] [--only LIBRARY] FILE...\n");
    return 64;
  }

  for (const std::string& missing : MissingPeers())
    std::fprintf(stderr,
                 "bench_xml: %s not built: its library was not found when the benchmarks "
                 "were configured; install it and configure again\n",
                 missing.c_str());
  auto peers = AllPeers();
  if (!only.empty())
    std::erase_if(peers, [&](const auto& p) { return p->Name() != only; });
  // Lazy set-up inside the libraries (character set tables and the like) happens once
  // here, as it would once per program run, and is inherited by every sample.
  for (auto& p : peers) {
    try {
      p->Load(WarmUpDocument, std::char_traits<char>::length(WarmUpDocument));
      p->Save();
    } catch (const std::exception&) {
      // reported by the samples below
    }
    p->Release();
  }

  std::ostringstream json;
  json << "{\"reps\": " << reps << ", \"files\": [";
  bool anyFailed = false;
  for (std::size_t f = 0; f < files.size(); ++f) {
    std::ifstream in(files[f], std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "bench_xml: cannot read %s\n", files[f].c_str());
      return 1;
    }
    std::ostringstream whole;
    whole << in.rdbuf();
    const std::string input = std::move(whole).str();
    const double size = static_cast<double>(input.size());

    std::vector<TResult> results(peers.size());
    // Small files take more samples: at least reps, and more until the file has had
    // MinSeconds of measuring, so that their medians are as steady as the large files'.
    const auto started = std::chrono::steady_clock::now();
    int taken = 0;
    while (taken < reps ||
           (taken < MaxReps &&
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count() <
                MinSeconds)) {
      for (std::size_t p = 0; p < peers.size(); ++p) {
        results[p].Peer = peers[p]->Name();
        TSample s = MeasureOnce(*peers[p], input);
        if (s.Ok)
          results[p].Samples.push_back(s);
        else
          results[p].Error = s.Error;
      }
      ++taken;
    }

    // The reference for the ratios is pugixml when it was measured.
    const TResult* reference = nullptr;
    for (const TResult& r : results)
      if (r.Peer == "pugixml" && !r.Samples.empty())
        reference = &r;
    const TFigures ref = reference ? FiguresOf(*reference) : TFigures{};

    std::printf("\n%s: %.0f bytes, median of %d\n", files[f].c_str(), size, taken);
    std::printf("%-9s %10s %8s %10s %8s %11s %11s %11s\n", "library", "load MB/s", "x pugi",
                "save MB/s", "x pugi", "load peak", "held", "save peak");
    json << (f ? ", " : "") << "{\"path\": " << JsonString(files[f])
         << ", \"bytes\": " << input.size() << ", \"peers\": [";
    for (std::size_t p = 0; p < results.size(); ++p) {
      const TResult& r = results[p];
      json << (p ? ", " : "") << "{\"name\": " << JsonString(r.Peer);
      if (r.Samples.empty()) {
        anyFailed = true;
        std::printf("%-9s failed: %s\n", r.Peer.c_str(), r.Error.c_str());
        json << ", \"error\": " << JsonString(r.Error) << "}";
        continue;
      }
      const TFigures fig = FiguresOf(r);
      const double loadRate = size / fig.LoadSeconds / 1e6;
      const double saveRate = fig.Output / fig.SaveSeconds / 1e6;
      const double loadRatio = reference ? ref.LoadSeconds / fig.LoadSeconds : 0;
      const double saveRatio = reference ? (saveRate / (ref.Output / ref.SaveSeconds / 1e6)) : 0;
      std::printf("%-9s %10.1f %8s %10.1f %8s %10.2fx %10.2fx %10.2fx\n", r.Peer.c_str(), loadRate,
                  Ratio(reference, loadRatio).c_str(), saveRate,
                  Ratio(reference, saveRatio).c_str(), fig.LoadPeak / size, fig.Held / size,
                  fig.SavePeak / size);
      json << ", \"samples\": " << r.Samples.size() << ", \"load_seconds\": " << fig.LoadSeconds
           << ", \"save_seconds\": " << fig.SaveSeconds << ", \"load_mb_per_s\": " << loadRate
           << ", \"save_mb_per_s\": " << saveRate << ", \"load_vs_pugixml\": " << loadRatio
           << ", \"save_vs_pugixml\": " << saveRatio << ", \"load_cpu_seconds\": " << fig.LoadCpu
           << ", \"save_cpu_seconds\": " << fig.SaveCpu
           << ", \"load_cpu_vs_pugixml\": " << (reference ? ref.LoadCpu / fig.LoadCpu : 0)
           << ", \"save_cpu_vs_pugixml\": "
           << (reference ? (fig.Output / fig.SaveCpu) / (ref.Output / ref.SaveCpu) : 0)
           << ", \"load_peak_bytes\": " << static_cast<long long>(fig.LoadPeak)
           << ", \"held_bytes\": " << static_cast<long long>(fig.Held)
           << ", \"save_peak_bytes\": " << static_cast<long long>(fig.SavePeak)
           << ", \"output_bytes\": " << static_cast<long long>(fig.Output) << "}";
    }
    json << "]}";
  }
  json << "]}\n";
  if (!jsonPath.empty()) {
    std::ofstream out(jsonPath);
    out << json.str();
  }
  return anyFailed ? 1 : 0;
}
