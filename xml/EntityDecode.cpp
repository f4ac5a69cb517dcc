#include "xml/XmlDocument.h"
#include "xml/detail/ByteBlocks.h"
#include "xml/detail/ByteClass.h"
#include "xml/detail/Decoding.h"

#include "platform/TextUtils.h"

#include <array>
#include <cstring>
#include <utility>

namespace tagcarry {

namespace {

// How the decoder treats each byte. A tab is not a blank here: blanks are text blanks.
enum ByteClass : unsigned char { Other, Blank, Digit, Letter, Ampersand, Hash, Semicolon };

constexpr ByteClass Classify(unsigned char Byte) {
  const std::uint8_t classes = xmlbytes::Classes[Byte];
  if (classes & xmlbytes::TextBlank)
    return Blank;
  if (classes & xmlbytes::Digit)
    return Digit;
  if (classes & xmlbytes::Letter)
    return Letter;
  return Byte == '&' ? Ampersand : Byte == '#' ? Hash : Byte == ';' ? Semicolon : Other;
}

// The decoder looks at every byte: its class is one load.
constexpr std::array<ByteClass, 256> MakeDecoderClasses() {
  std::array<ByteClass, 256> table{};
  for (int b = 0; b < 256; ++b)
    table[static_cast<std::size_t>(b)] = Classify(static_cast<unsigned char>(b));
  return table;
}

constexpr std::array<ByteClass, 256> DecoderClasses = MakeDecoderClasses();

// The named references decoded at once, with their ";".
constexpr std::pair<std::string_view, char> CommonNames[] = {
    {"amp;", '&'}, {"lt;", '<'}, {"gt;", '>'}, {"quot;", '"'}, {"apos;", '\''}};

ByteClass ClassOf(char Byte) {
  return DecoderClasses[static_cast<unsigned char>(Byte)];
}

// Drops, in place, every blank that directly follows a blank: the whole decoding of a text
// that holds no "&".
void CollapseBlankRuns(std::string& Text) {
  const std::size_t size = Text.size();
  std::size_t read = 1;
  while (read < size && !(ClassOf(Text[read]) == Blank && ClassOf(Text[read - 1]) == Blank))
    ++read;
  if (read >= size)
    return;
  std::size_t write = read;
  for (; read < size; ++read)
    if (ClassOf(Text[read]) != Blank || ClassOf(Text[write - 1]) != Blank)
      Text[write++] = Text[read];
  Text.resize(write);
}

// Where the decoder writes: memory with room for the decoded text (see DecodedBound).
class TDecodeOutput {
public:
  explicit TDecodeOutput(char* ABegin) : Begin(ABegin), End(ABegin) {}

  TDecodeOutput& operator+=(char Byte) {
    *End++ = Byte;
    return *this;
  }
  TDecodeOutput& operator+=(std::string_view Text) {
    std::memcpy(End, Text.data(), Text.size());
    End += Text.size();
    return *this;
  }
  bool empty() const { return End == Begin; }
  char back() const { return End[-1]; }
  std::size_t size() const { return static_cast<std::size_t>(End - Begin); }
  char* At(std::size_t Index) { return Begin + Index; }
  void resize(std::size_t Size) { End = Begin + Size; }

private:
  char* const Begin;
  char* End;
};

// Decodes a text that holds at least one "&" into Out. A reference that cannot be decoded
// is written back as it was read, "#" included, so no byte of the text is lost.
class TEntityDecoder {
public:
  TEntityDecoder(bool ACollapseBlanks, bool ABlankAfterBlank, char* Out)
      : CollapseBlanks(ACollapseBlanks), BlankAfterBlank(ABlankAfterBlank), Output(Out) {}

  std::size_t Decode(std::string_view Text) {
    const char* p = Text.data();
    const char* end = p + Text.size();
    while (p < end) {
      if (State == Plain) {
        p = CopyPlainRun(p, end);
        if (const char* after = p < end ? TakeCommonReference(p, end) : nullptr) {
          p = after;
          continue;
        }
      }
      if (p < end)
        Take(*p++);
    }
    if (State != Plain)
      WriteBack();
    return Output.size();
  }

private:
  enum { Plain, AfterAmpersand, InReference } State = Plain;

  // Copies the bytes that plain text writes unchanged, up to the next "&", dropping each
  // blank that follows a blank when blanks are collapsed.
  const char* CopyPlainRun(const char* p, const char* end) {
    const void* amp = std::memchr(p, '&', static_cast<std::size_t>(end - p));
    const char* stop = amp ? static_cast<const char*>(amp) : end;
    bool afterBlank = CollapseBlanks && !Output.empty() && ClassOf(Output.back()) == Blank;
    if (!CollapseBlanks || !BlankAfterBlank) {
      // Only the run's first byte can follow a blank.
      if (afterBlank && p < stop && ClassOf(*p) == Blank)
        ++p;
      Output += std::string_view(p, static_cast<std::size_t>(stop - p));
      return stop;
    }
    char* out = Output.At(Output.size());
    std::size_t write = 0;
#if defined(TAGCARRY_XML_BYTE_BLOCKS)
    // A block without a repeated blank is copied whole.
    using xmlbytes::TBlock;
    for (; stop - p >= TBlock::Size; p += TBlock::Size) {
      const TBlock block(p);
      const unsigned blanks = block.TextBlanks();
      if (TBlock::Repeated(blanks, afterBlank))
        break;
      block.StoreTo(out + write);
      write += TBlock::Size;
      afterBlank = TBlock::LastSet(blanks);
    }
#endif
    // Every byte is stored; the write position moves on only past the bytes that are kept.
    for (; p < stop; ++p) {
      const bool blank = ClassOf(*p) == Blank;
      out[write] = *p;
      write += !(blank && afterBlank);
      afterBlank = blank;
    }
    Output.resize(Output.size() + write);
    return stop;
  }

  // The references texts hold most ("&amp;", "&#150;"), decoded at once, as the byte-by-byte
  // reading below decodes them; gives where the reference at Amp ends, or none for any
  // other, which is left to that reading.
  const char* TakeCommonReference(const char* Amp, const char* End) {
    const char* p = Amp + 1;
    if (p < End && *p == '#') {
      const char* digits = ++p;
      int number = 0;
      while (p < End && p - digits < 5 && *p >= '0' && *p <= '9')
        number = number * 10 + (*p++ - '0');
      if (p == digits || p == End || *p != ';')
        return nullptr;
      // Up to 100 the character; beyond, the reference as it was read.
      if (number <= 100)
        Output += static_cast<char>(number);
      else
        Output += std::string_view(Amp, static_cast<std::size_t>(p + 1 - Amp));
      return p + 1;
    }
    const std::string_view rest(p, static_cast<std::size_t>(End - p));
    for (const auto& [name, byte] : CommonNames)
      if (rest.starts_with(name)) {
        Output += byte;
        return p + name.size();
      }
    return nullptr;
  }

  void Take(char Byte) {
    const ByteClass kind = ClassOf(Byte);
    if (kind == Blank && CollapseBlanks && !Output.empty() && ClassOf(Output.back()) == Blank)
      return;
    switch (State) {
    case Plain:
      if (kind == Ampersand)
        State = AfterAmpersand;
      else
        Output += Byte;
      break;
    case AfterAmpersand:
      TakeAfterAmpersand(Byte, kind);
      break;
    case InReference:
      TakeInReference(Byte, kind);
      break;
    }
  }

  void TakeAfterAmpersand(char Byte, ByteClass Kind) {
    if (Kind == Ampersand) {
      Output += '&';
    } else if (Kind == Hash || Kind == Letter) {
      HadHash = Kind == Hash;
      Collected.clear();
      if (Kind == Letter)
        Collected += Byte;
      State = InReference;
    } else {
      Output += '&';
      Output += Byte;
      State = Plain;
    }
  }

  void TakeInReference(char Byte, ByteClass Kind) {
    switch (Kind) {
    case Blank:
    case Digit:
    case Letter:
      Collected += Byte;
      return;
    case Ampersand:
      WriteBack();
      State = AfterAmpersand;
      return;
    case Semicolon:
      Resolve();
      break;
    case Hash:
    case Other:
      WriteBack();
      Output += Byte;
      break;
    }
    State = Plain;
  }

  void WriteBack() {
    Output += '&';
    if (State == InReference) {
      if (HadHash)
        Output += '#';
      Output += Collected;
    }
  }

  void Resolve() {
    const int number = StrToIntDef(Collected, -1);
    if (number == -1) {
      ResolveName();
    } else if (number >= 0 && number <= 100) {
      Output += static_cast<char>(number);
    } else {
      // Kept as a reference: 101..300 always with its "#", anything else as it was read.
      Output += '&';
      if (HadHash || (number >= 101 && number <= 300))
        Output += '#';
      Output += Collected;
      Output += ';';
    }
  }

  void ResolveName() {
    const std::string name = AsciiLowerCase(Collected);
    if (name == "lt")
      Output += '<';
    else if (name == "gt")
      Output += '>';
    else if (name == "amp")
      Output += '&';
    else if (name == "quot")
      Output += '"';
    else if (name == "apos")
      Output += '\'';
    else {
      Output += HadHash ? "&#" : "&";
      Output += name;
      Output += ';';
    }
  }

  const bool CollapseBlanks;
  const bool BlankAfterBlank;
  bool HadHash = false;
  std::string Collected;
  TDecodeOutput Output;
};

} // namespace

std::size_t EntityDecodeInto(std::string_view Text, bool CollapseBlanks, char* Out,
                             bool BlankAfterBlank) {
  return TEntityDecoder(CollapseBlanks, BlankAfterBlank, Out).Decode(Text);
}

void EntityDecode(std::string& Text, bool CollapseBlanks) {
  if (Text.find('&') == std::string::npos) {
    if (CollapseBlanks)
      CollapseBlankRuns(Text);
    return;
  }
  std::string decoded(DecodedBound(Text.size()), '\0');
  decoded.resize(EntityDecodeInto(Text, CollapseBlanks, decoded.data()));
  Text = std::move(decoded);
}

void PlainDecode(std::string&, bool) {}

} // namespace tagcarry
