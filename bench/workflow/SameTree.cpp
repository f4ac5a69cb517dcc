// xml_sametree: tells whether pairs of XML files load as the same tree, judged by the bytes
// that saving each loaded tree gives. Used to hold --keep-layout results to the plain ones.
//
//   xml_sametree A1 B1 [A2 B2 ...]   prints each pair that differs; exit status 1 if any

#include "xml/XmlDocument.h"

#include <cstdio>

namespace tagcarry {

namespace {

std::string Resaved(const char* Path) {
  TXmlDocument document;
  document.LoadFromFile(Path);
  TMemoryStream stream;
  document.SaveToStream(stream);
  return stream.ToString();
}

} // namespace

} // namespace tagcarry

int main(int argc, char** argv) {
  if (argc < 3 || argc % 2 == 0) {
    std::fprintf(stderr, "usage: xml_sametree A1 B1 [A2 B2 ...]\n");
    return 64;
  }
  int differing = 0;
  for (int i = 1; i + 1 < argc; i += 2) {
    try {
      if (tagcarry::Resaved(argv[i]) != tagcarry::Resaved(argv[i + 1])) {
        std::printf("differ: %s %s\n", argv[i], argv[i + 1]);
        ++differing;
      }
    } catch (const std::exception& failure) {
      std::printf("failed: %s %s: %s\n", argv[i], argv[i + 1], failure.what());
      ++differing;
    }
  }
  return differing == 0 ? 0 : 1;
}
