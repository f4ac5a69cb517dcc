/*
 * Makes phrases by drawing words from fixed lists, with an occasional special piece in place of a
 * word. The result goes into XML unchanged, so markup characters are written here as references.
 * Russian words are kept as UTF-8 in the source and converted once, on first use. The number and
 * order of draws, and the length of each list, are part of the output: changing one of them gives
 * other texts for the same seed.
 */
#include "Texts.h"

#include <array>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace tagcarry {

namespace {

constexpr std::array<std::string_view, 64> EnglishWords = {
    "sword",   "shield",   "ancient", "the",   "of",      "and",    "dragon", "gold",
    "village", "quest",    "return",  "to",    "elder",   "bring",  "me",     "a",
    "potion",  "health",   "mana",    "stone", "forest",  "dark",   "light",  "king",
    "castle",  "gate",     "north",   "south", "river",   "bridge", "guard",  "you",
    "must",    "find",     "lost",    "ring",  "before",  "night",  "falls",  "with",
    "power",   "armor",    "iron",    "steel", "leather", "boots",  "helmet", "bow",
    "arrow",   "magic",    "scroll",  "fire",  "ice",     "poison", "damage", "speed",
    "level",   "merchant", "sells",   "buys",  "reward",  "enemy",  "defeat", "wolf"};

// Umlauts are spelled out, as in Koenig, which keeps these words pure ASCII; the French list
// leaves out accents for the same effect.
constexpr std::array<std::string_view, 32> GermanWords = {
    "das",   "Schwert", "und",      "der",   "alte",    "Drache",  "Gold",   "Dorf",
    "Suche", "zum",     "Trank",    "Stein", "Wald",    "dunkel",  "Licht",  "Koenig",
    "Burg",  "Tor",     "Norden",   "Fluss", "Bruecke", "Wache",   "finden", "Ring",
    "Nacht", "Macht",   "Ruestung", "Eisen", "Stahl",   "Stiefel", "Helm",   "Bogen"};

constexpr std::array<std::string_view, 32> FrenchWords = {
    "la",      "epee",    "et",     "le",      "vieux", "dragon", "or",      "village",
    "quete",   "au",      "potion", "pierre",  "foret", "sombre", "lumiere", "roi",
    "chateau", "porte",   "nord",   "riviere", "pont",  "garde",  "trouver", "anneau",
    "nuit",    "pouvoir", "armure", "fer",     "acier", "bottes", "casque",  "arc"};

// Written here in UTF-8 and turned into Windows-1251 bytes once.
constexpr std::array<std::string_view, 64> RussianWordsUtf8 = {
    "меч",      "щит",       "древний", "и",          "дракон",   "золото",   "деревня",
    "задание",  "вернуться", "к",       "старейшина", "принеси",  "мне",      "зелье",
    "здоровья", "маны",      "камень",  "лес",        "тёмный",   "свет",     "король",
    "замок",    "ворота",    "север",   "юг",         "река",     "мост",     "стража",
    "ты",       "должен",    "найти",   "потерянное", "кольцо",   "до",       "наступления",
    "ночи",     "с",         "силой",   "доспех",     "железный", "стальной", "кожаные",
    "сапоги",   "шлем",      "лук",     "стрела",     "магия",    "свиток",   "огонь",
    "лёд",      "яд",        "урон",    "скорость",   "уровень",  "торговец", "продаёт",
    "покупает", "награда",   "враг",    "победить",   "волк",     "Ёж",       "Щука",
    "Эльф"};

// The list is built on the first call and lives until the program ends, so the views that PickWord
// returns into it stay valid.
const std::vector<std::string>& RussianWords() {
  static const std::vector<std::string> words = [] {
    std::vector<std::string> out;
    for (std::string_view w : RussianWordsUtf8)
      out.push_back(ToCp1251(std::string(w)));
    return out;
  }();
  return words;
}

std::string_view PickWord(TRandom& Random, TLanguage Language) {
  switch (Language) {
  case TLanguage::English:
    return EnglishWords[Random.Below(EnglishWords.size())];
  case TLanguage::German:
    return GermanWords[Random.Below(GermanWords.size())];
  case TLanguage::French:
    return FrenchWords[Random.Below(FrenchWords.size())];
  case TLanguage::Russian: {
    const auto& words = RussianWords();
    return words[Random.Below(words.size())];
  }
  }
  // Reached only by a value outside the enumeration.
  return "";
}

// Windows-1251 bytes of typographic marks: quotation marks, dash, numero sign.
constexpr char LeftQuote = static_cast<char>(0xAB);
constexpr char RightQuote = static_cast<char>(0xBB);
constexpr char EmDash = static_cast<char>(0x97);
constexpr char Numero = static_cast<char>(0xB9);

// Something other than a plain word, escaped as XML text: references, tabs, line breaks.
void AppendOddity(TRandom& Random, TLanguage Language, std::string& Out) {
  const bool russian = Language == TLanguage::Russian;
  // Each case is equally likely. Cases that pick a word draw once more from the generator, so the
  // draws per call vary.
  switch (Random.Below(10)) {
  case 0:
    Out += "&amp;";
    break;
  case 1:
    Out += "&lt;br&gt;";
    break;
  case 2:
    Out += "&quot;";
    Out += PickWord(Random, Language);
    Out += "&quot;";
    break;
  case 3:
    Out += "&#171;"; // stays a reference through decoding and encoding
    Out += PickWord(Random, Language);
    Out += "&#187;";
    break;
  case 4:
    Out += "&#34;"; // a small numeric reference: decoded to its byte
    break;
  case 5:
    Out += "\t";
    break;
  case 6:
    Out += "\r\n";
    break;
  case 7:
    // Russian text carries the raw Windows-1251 byte; the other languages use a numeric reference
    // and so stay ASCII.
    Out += russian ? std::string(1, EmDash) : std::string("&#150;");
    break;
  case 8:
    if (russian) {
      Out += LeftQuote;
      Out += PickWord(Random, Language);
      Out += RightQuote;
    } else {
      Out += "%d";
    }
    break;
  default:
    // Gives a number from 1 to 999, with the numero sign before it in Russian only.
    if (russian)
      Out += Numero;
    Out += std::to_string(Random.Between(1, 999));
    break;
  }
}

} // namespace

void AppendPhrase(TRandom& Random, TLanguage Language, int MinWords, int MaxWords,
                  std::string& Out) {
  const auto words = Random.Between(MinWords, MaxWords);
  for (std::int64_t i = 0; i < words; ++i) {
    if (i > 0)
      Out += ' ';
    // The special piece takes the place of a word and counts as one. When it comes first, the
    // phrase gets no capital letter, since the capital belongs to the word at position 0.
    if (Random.Chance(0.06)) {
      AppendOddity(Random, Language, Out);
      continue;
    }
    std::string_view word = PickWord(Random, Language);
    // Only ASCII letters can be raised by this arithmetic. German nouns that already start with a
    // capital fall to the other branch unchanged.
    if (i == 0 && Language != TLanguage::Russian && !word.empty() && word[0] >= 'a' &&
        word[0] <= 'z') {
      Out += static_cast<char>(word[0] - 'a' + 'A');
      Out += word.substr(1);
    } else {
      Out += word;
    }
  }
  // Overall 56 percent of phrases end in a full stop, 14 percent in an exclamation mark and 30
  // percent in neither.
  if (Random.Chance(0.7))
    Out += Random.Chance(0.8) ? "." : "!";
}

// Draws from the English list and raises it to capitals, so "dragon" gives DRAGON.
void AppendIdentifierWord(TRandom& Random, std::string& Out) {
  std::string_view word = EnglishWords[Random.Below(EnglishWords.size())];
  for (char c : word)
    Out += static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
}

// Decodes one- and two-byte sequences and maps each character to a single byte. Input outside the
// supported letters raises instead of being replaced.
std::string ToCp1251(const std::string& Utf8) {
  std::string out;
  for (std::size_t i = 0; i < Utf8.size(); ++i) {
    const auto b = static_cast<unsigned char>(Utf8[i]);
    if (b < 0x80) {
      out += static_cast<char>(b);
      continue;
    }
    // Accepts only the lead byte of a two-byte sequence, and only with another byte after it,
    // which the read below depends on.
    if (i + 1 >= Utf8.size() || (b & 0xE0) != 0xC0)
      throw std::invalid_argument("ToCp1251: only ASCII and Cyrillic letters are handled");
    // Five bits come from the lead byte and six from the next: D0 BC gives 0x400 | 0x3C = 0x43C,
    // which the first branch turns into 0xC0 + 0x2C = 0xEC.
    const unsigned cp = ((b & 0x1Fu) << 6) | (static_cast<unsigned char>(Utf8[++i]) & 0x3Fu);
    // These 64 letters have the same order in Unicode and Windows-1251, so an offset is enough.
    // The letter Ё lies outside that run in both cases, capital and small, and needs its own
    // branches.
    if (cp >= 0x410 && cp <= 0x44F)
      out += static_cast<char>(0xC0 + (cp - 0x410));
    else if (cp == 0x401)
      out += static_cast<char>(0xA8);
    else if (cp == 0x451)
      out += static_cast<char>(0xB8);
    else
      throw std::invalid_argument("ToCp1251: only ASCII and Cyrillic letters are handled");
  }
  return out;
}

} // namespace tagcarry
