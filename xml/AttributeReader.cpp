#include "xml/BlockReader.h"
#include "xml/ByteClasses.h"
#include "xml/ReaderParts.h"

#include <cstring>

namespace tagcarry {

namespace {

using xmlbytes::Is;

[[noreturn]] void RaiseUnexpected(char Byte) {
  throw TXmlInvalid(
      std::string("Invalid XML Element: Unexpected character in properties declaration (") + Byte +
      " found).");
}

[[noreturn]] void RaiseNoQuote(char Byte) {
  throw TXmlInvalid(std::string("Invalid XML Element: Unexpected character in property "
                                "declaration. Expecting \" or ' but ") +
                    Byte + " found.");
}

// Reads one attribute list. Ends on the "/", ">" or "?" after the last attribute, or at the
// end of the data, where a half-read attribute is dropped.
class TAttributeListReader {
public:
  TAttributeListReader(TStream& Stream, TXmlProps* ATarget, TXmlElem* AOwner)
      : Reader(Stream, nullptr), Target(ATarget), Owner(AOwner) {}

  // Gives the position of the byte that ended the list.
  std::int64_t Read() {
    while (Reader.More()) {
      if (Step())
        return Reader.Position();
    }
    return Reader.Position();
  }

private:
  enum { Between, Name, Equals, Value } State = Between;

  // Examines the bytes left in the block; true when the list has ended.
  bool Step() {
    const char*& p = Reader.Cur;
    const char* end = Reader.End;
    while (p < end) {
      switch (State) {
      case Between:
        while (p < end && Is(xmlbytes::Blank, *p))
          ++p;
        if (p == end)
          return false;
        if (*p == '/' || *p == '>' || *p == '?')
          return true;
        if (!Is(xmlbytes::AttributeName, *p))
          RaiseUnexpected(*p);
        AttrName.assign(1, *p++);
        Prefix.clear();
        State = Name;
        break;
      case Name:
        p = TakeNameRun(p, end);
        if (p < end)
          TakeAfterName(*p++);
        break;
      case Equals:
        if (*p != '"' && *p != '\'')
          RaiseNoQuote(*p);
        Quote = *p++;
        AttrValue.clear();
        State = Value;
        break;
      case Value:
        p = TakeValueRun(p, end);
        break;
      }
    }
    return false;
  }

  const char* TakeNameRun(const char* p, const char* end) {
    const char* stop = p;
    while (stop < end && Is(xmlbytes::AttributeName, *stop))
      ++stop;
    AttrName.append(p, stop);
    return stop;
  }

  void TakeAfterName(char Byte) {
    if (Byte == ':') {
      Prefix = std::move(AttrName);
      AttrName.clear();
    } else if (Byte == '=') {
      State = Equals;
    } else {
      RaiseUnexpected(Byte);
    }
  }

  const char* TakeValueRun(const char* p, const char* end) {
    const void* quote = std::memchr(p, Quote, static_cast<std::size_t>(end - p));
    if (!quote) {
      AttrValue.append(p, end);
      return end;
    }
    const char* close = static_cast<const char*>(quote);
    AttrValue.append(p, close);
    DecodeText(AttrValue, false);
    TXmlProps& props = Target ? *Target : Owner->Props();
    TXmlProp* prop = props.Add(AttrName, std::string());
    prop->Value = std::move(AttrValue); // moved, not copied: values can be long
    prop->NameSpace = Prefix;
    State = Between;
    return close + 1;
  }

  TBlockReader Reader;
  TXmlProps* Target;
  TXmlElem* Owner;
  std::string AttrName;
  std::string AttrValue;
  std::string Prefix;
  char Quote = '"';
};

} // namespace

void ReadAttributeList(TStream& Stream, TXmlProps* Target, TXmlElem* Owner) {
  const std::int64_t end = TAttributeListReader(Stream, Target, Owner).Read();
  Stream.Seek(end);
}

void TXmlProps::LoadFromStream(TStream& Stream) {
  ReadAttributeList(Stream, this, nullptr);
}

} // namespace tagcarry
