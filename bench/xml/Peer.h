#pragma once

// One XML library under measurement: parse bytes held in memory into a fresh document,
// write that document into a fresh memory buffer, and drop both.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace tagcarry {

class TXmlPeer {
public:
  virtual ~TXmlPeer() = default;
  virtual std::string Name() const = 0;
  // Parses Size bytes at Data into a new document; raises std::runtime_error on failure.
  virtual void Load(const char* Data, std::size_t Size) = 0;
  // Writes the loaded document into a new memory buffer; gives the number of bytes written.
  virtual std::size_t Save() = 0;
  // Releases the document and the written buffer.
  virtual void Release() = 0;
};

std::unique_ptr<TXmlPeer> MakeOurPeer();
#ifdef BENCH_HAVE_PUGIXML
std::unique_ptr<TXmlPeer> MakePugixmlPeer();
#endif
#ifdef BENCH_HAVE_TINYXML2
std::unique_ptr<TXmlPeer> MakeTinyxml2Peer();
#endif
#ifdef BENCH_HAVE_LIBXML2
std::unique_ptr<TXmlPeer> MakeLibxml2Peer();
#endif

// Every library this build measures, ours first.
inline std::vector<std::unique_ptr<TXmlPeer>> AllPeers() {
  std::vector<std::unique_ptr<TXmlPeer>> peers;
  peers.push_back(MakeOurPeer());
#ifdef BENCH_HAVE_PUGIXML
  peers.push_back(MakePugixmlPeer());
#endif
#ifdef BENCH_HAVE_TINYXML2
  peers.push_back(MakeTinyxml2Peer());
#endif
#ifdef BENCH_HAVE_LIBXML2
  peers.push_back(MakeLibxml2Peer());
#endif
  return peers;
}

// The peers this build left out, each with the Debian package that brings its library:
// their libraries were not found when the benchmarks were configured.
inline std::vector<std::string> MissingPeers() {
  std::vector<std::string> missing;
#ifndef BENCH_HAVE_PUGIXML
  missing.emplace_back("pugixml (libpugixml-dev)");
#endif
#ifndef BENCH_HAVE_TINYXML2
  missing.emplace_back("tinyxml2 (libtinyxml2-dev)");
#endif
#ifndef BENCH_HAVE_LIBXML2
  missing.emplace_back("libxml2 (libxml2-dev)");
#endif
  return missing;
}

} // namespace tagcarry
