#pragma once

// Text makers for the generated records: English, German and French phrases in ASCII and
// Russian phrases as Windows-1251 bytes, each already escaped for XML text and now and then
// carrying entity references, numeric references, tabs and line breaks.

#include "Random.h"

#include <string>

namespace tagcarry {

enum class TLanguage { English, German, French, Russian };

// Appends a phrase of a few words (Min..Max) in the language to Out.
void AppendPhrase(TRandom& Random, TLanguage Language, int MinWords, int MaxWords,
                  std::string& Out);

// Appends an ASCII identifier-like word (for keys, group names, attribute values).
void AppendIdentifierWord(TRandom& Random, std::string& Out);

// The Windows-1251 bytes of a UTF-8 text holding ASCII and Cyrillic letters only.
std::string ToCp1251(const std::string& Utf8);

} // namespace tagcarry
