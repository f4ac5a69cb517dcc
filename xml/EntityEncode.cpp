#include "xml/XmlDocument.h"
#include "xml/detail/ByteClass.h"

namespace tagcarry {

void EntityEncode(std::string_view Source, std::string& Dest) {
  const char* const end = Source.data() + Source.size();
  const char* run = Source.data(); // start of the clean run not yet appended
  for (const char* p = run; p != end; ++p) {
    const auto byte = static_cast<unsigned char>(*p);
    if (!xmlbytes::Is(*p, xmlbytes::Escaped))
      continue;
    // "&#" already opens a reference: the ampersand stays as it is.
    if (byte == '&' && p + 1 != end && p[1] == '#')
      continue;
    Dest.append(run, p);
    // Every markup byte has a two-digit code.
    const char reference[] = {'&', '#', static_cast<char>('0' + byte / 10),
                              static_cast<char>('0' + byte % 10), ';'};
    Dest.append(reference, sizeof reference);
    run = p + 1;
  }
  Dest.append(run, end);
}

void PlainEncode(std::string_view Source, std::string& Dest) {
  Dest.append(Source);
}

} // namespace tagcarry
