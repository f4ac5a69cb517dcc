// xml_allocations: heap allocations made while our library loads a file, per record (one
// record per "<Tag>"), counted by a replaced operator new.
//
//   xml_allocations FILE...
//
// The input is copied into a memory stream first, outside the count, as LoadFromFile does.

#include "xml/XmlDocument.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <new>
#include <sstream>
#include <string>

namespace {

std::size_t Allocations = 0;

std::size_t CountOf(const std::string& Text, const std::string& What) {
  std::size_t count = 0;
  for (std::size_t at = Text.find(What); at != std::string::npos; at = Text.find(What, at + 1))
    ++count;
  return count;
}

} // namespace

void* operator new(std::size_t Size) {
  ++Allocations;
  if (void* p = std::malloc(Size ? Size : 1))
    return p;
  throw std::bad_alloc();
}

void operator delete(void* P) noexcept {
  std::free(P);
}

void operator delete(void* P, std::size_t) noexcept {
  std::free(P);
}

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: xml_allocations FILE...\n");
    return 64;
  }
  for (int i = 1; i < argc; ++i) {
    std::ifstream in(argv[i], std::ios::binary);
    std::ostringstream whole;
    whole << in.rdbuf();
    const std::string input = std::move(whole).str();
    tagcarry::TXmlDocument document;
    tagcarry::TMemoryStream stream;
    stream.Write(input.data(), static_cast<std::int64_t>(input.size()));
    stream.Seek(0);
    const std::size_t before = Allocations;
    document.LoadFromStream(stream);
    const std::size_t made = Allocations - before;
    const std::size_t records = CountOf(input, "<Tag>");
    std::printf("%s: %zu allocations while loading, %zu records, %.2f per record\n", argv[i], made,
                records, records ? static_cast<double>(made) / static_cast<double>(records) : 0.0);
  }
  return 0;
}
