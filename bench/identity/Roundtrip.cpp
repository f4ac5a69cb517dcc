// xml_roundtrip: prints one line per input file that fingerprints everything the XML
// library shows of it: the bytes that loading and saving the file give, the load and save
// events with their positions, where the stream stands after loading, the error message
// when loading fails, the same for cut-off copies of small files, and the plain (unescaped)
// mode. Two runs over the same files print the same lines exactly when the library behaves
// the same. Used by bench/identity-check.
//
//   xml_roundtrip FILE...

#include "xml/XmlDocument.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <unistd.h>

namespace tagcarry {

namespace {

constexpr std::size_t MaxCutFileSize = 1 << 20;
constexpr int Cuts = 24;

// FNV-1a, 64 bits.
class THash {
public:
  void Add(const void* Data, std::size_t Size) {
    const auto* p = static_cast<const unsigned char*>(Data);
    for (std::size_t i = 0; i < Size; ++i)
      Value = (Value ^ p[i]) * 0x100000001B3ull;
  }
  void Add(const std::string& Text) {
    Add(Text.data(), Text.size());
    Add("\n", 1);
  }
  std::string Hex() const {
    char out[17];
    std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(Value));
    return out;
  }

private:
  std::uint64_t Value = 0xCBF29CE484222325ull;
};

std::string ReadFile(const std::string& Path) {
  std::ifstream in(Path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A failure's message on one line of the output: control bytes (tabs and line ends too)
// and NUL shown as \xNN.
std::string Failure(const std::exception& e) {
  const bool invalid = dynamic_cast<const TXmlInvalid*>(&e) != nullptr;
  std::string text = invalid ? "invalid: " : "other: ";
  const auto* own = dynamic_cast<const Exception*>(&e);
  for (const char c : own ? std::string_view(own->message()) : std::string_view(e.what())) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte != 0x7F) {
      text += c;
      continue;
    }
    char shown[5];
    std::snprintf(shown, sizeof shown, "\\x%02X", byte);
    text += shown;
  }
  return text;
}

std::string Hash(const std::string& Bytes) {
  THash h;
  h.Add(Bytes.data(), Bytes.size());
  return h.Hex();
}

// LoadFromFile and SaveToFile, as a carry-over uses them.
std::string FileRoundtrip(const std::string& Path, const std::string& Temp) {
  TXmlDocument doc;
  try {
    doc.LoadFromFile(Path);
  } catch (const std::exception& e) {
    return "load failed (" + Failure(e) + ")";
  }
  try {
    doc.SaveToFile(Temp);
  } catch (const std::exception& e) {
    return "save failed (" + Failure(e) + ")";
  }
  const std::string out = ReadFile(Temp);
  return std::to_string(out.size()) + ":" + Hash(out);
}

// Loading from a memory stream with every event assigned, then saving with progress.
std::string EventRoundtrip(const std::string& Bytes) {
  THash h;
  TXmlDocument doc;
  doc.OnLoadProgress = [&](TXmlDocument*, std::int64_t Position, std::int64_t Total) {
    h.Add("L " + std::to_string(Position) + " " + std::to_string(Total));
  };
  doc.OnTagParsed = [&](TXmlDocument*, const std::string& Name) { h.Add("T " + Name); };
  doc.OnValueParsed = [&](TXmlDocument*, const std::string& Name, const std::string& Value) {
    h.Add("V " + Name + " " + Value);
  };
  doc.OnSaveProgress = [&](TXmlDocument*, std::int64_t Position, std::int64_t Total) {
    h.Add("S " + std::to_string(Position) + " " + std::to_string(Total));
  };
  TMemoryStream input;
  input.Write(Bytes.data(), static_cast<std::int64_t>(Bytes.size()));
  input.Seek(0);
  try {
    doc.LoadFromStream(input);
    h.Add("loaded at " + std::to_string(input.Position()));
  } catch (const std::exception& e) {
    h.Add("load failed (" + Failure(e) + ")");
  }
  h.Add("prolog " + std::to_string(doc.Prolog().Count()) + " nodes " +
        std::to_string(doc.Root().NodeCount()));
  TMemoryStream output;
  doc.SaveToStream(output);
  h.Add(output.ToString());
  return h.Hex();
}

// Cut-off copies of the input, loaded without events and saved again; then the whole
// input in plain (unescaped) mode.
std::string CutRoundtrips(const std::string& Bytes) {
  THash h;
  for (int i = 0; i <= Cuts; ++i) {
    const std::size_t length = Bytes.size() * static_cast<std::size_t>(i) / Cuts;
    TXmlDocument doc;
    TMemoryStream input;
    input.Write(Bytes.data(), static_cast<std::int64_t>(length));
    input.Seek(0);
    try {
      doc.LoadFromStream(input);
      h.Add("cut " + std::to_string(length) + " at " + std::to_string(input.Position()));
    } catch (const std::exception& e) {
      h.Add("cut " + std::to_string(length) + " failed (" + Failure(e) + ")");
    }
    TMemoryStream output;
    doc.SaveToStream(output);
    h.Add(output.ToString());
  }
  TXmlDocument plain;
  plain.SetEncodeDecode(false);
  TMemoryStream input;
  input.Write(Bytes.data(), static_cast<std::int64_t>(Bytes.size()));
  input.Seek(0);
  try {
    plain.LoadFromStream(input);
  } catch (const std::exception& e) {
    h.Add("plain failed (" + Failure(e) + ")");
  }
  TMemoryStream output;
  plain.SaveToStream(output);
  h.Add(output.ToString());
  return h.Hex();
}

} // namespace

} // namespace tagcarry

using namespace tagcarry;

int main(int argc, char** argv) {
  const char* tmp = std::getenv("TMPDIR");
  const std::string temp = std::string(tmp && *tmp ? tmp : "/tmp") + "/xml_roundtrip." +
                           std::to_string(static_cast<long>(getpid())) + ".out";
  for (int i = 1; i < argc; ++i) {
    const std::string path = argv[i];
    const std::string bytes = ReadFile(path);
    std::string line =
        path + "\tfile " + FileRoundtrip(path, temp) + "\tevents " + EventRoundtrip(bytes);
    if (bytes.size() <= MaxCutFileSize)
      line += "\tcuts " + CutRoundtrips(bytes);
    std::printf("%s\n", line.c_str());
  }
  std::remove(temp.c_str());
  return 0;
}
