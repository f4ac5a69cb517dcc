#pragma once

// What a record is, for the merge, the old-text table, the report and the kept layout alike.
//
// A record is a child list whose first "Tag" element holds the key. Its texts are the
// elements of the carried language ("Russian") that stand after that "Tag" in the same list;
// its source is the first element of the source language ("English") in the list. Every
// other element with children is walked as a list of its own, a language element before the
// "Tag" and a later "Tag" included; the key "Tag" and the texts are never entered.
//
// A language element holds its text plain, as its own value, or structured: in its first
// "Text" child element, beside "Gender" and "Plural" children that belong to the translated
// word.

#include "xml/XmlDocument.h"

#include <array>
#include <string>
#include <string_view>

namespace tagcarry {

// The children of a structured language element that go with its text.
inline constexpr std::array<std::string_view, 2> WordForms = {"Gender", "Plural"};

// The first child element named Name, or none.
TXmlElem* FirstChildNamed(const TXmlElem& Element, std::string_view Name);

// The element that holds a language element's text: its first "Text" child, or itself.
TXmlElem& TextHolderOf(TXmlElem& Language);
const TXmlElem& TextHolderOf(const TXmlElem& Language);

// A language element's text as a reader of the written file finds it: the holder's value,
// or empty when the holder has children of its own (the writer writes those instead).
std::string_view TextOf(const TXmlElem& Language);

// Walks every record below List. Visit.Record(List, KeyIndex) is called for each record
// before its texts and gives a handle; Visit.Text(Handle, Element) for each of its texts,
// in document order. Records nested in the list's other elements may be visited between
// a record's texts.
template <class TVisitor>
void WalkRecords(TXmlElems& List, const std::string& Language, TVisitor& Visit) {
  const int n = List.Count();
  int key = 0;
  while (key < n && List.Item(key)->Name() != "Tag")
    ++key;
  if (key == n) {
    for (int i = 0; i < n; ++i)
      if (TXmlElem& e = *List.Item(i); e.ChildCount() > 0)
        WalkRecords(e.Items(), Language, Visit);
    return;
  }
  auto handle = Visit.Record(List, key);
  for (int i = 0; i < n; ++i) {
    TXmlElem& e = *List.Item(i);
    if (i > key && e.Name() == Language)
      Visit.Text(handle, e);
    else if (i != key && e.ChildCount() > 0)
      WalkRecords(e.Items(), Language, Visit);
  }
}

// The old-text table pairs on purpose as it always has, unlike the records above: every
// "Tag" reached is a key of its own, paired with the first language element after it among
// its siblings; the siblings scanned up to that element are consumed (neither keys nor
// walked into), and a "Tag" without one consumes the rest of its list. The pair's source is
// the first source element among the siblings from where the pair's scan began to its text.
// Visit(List, From, Key, Text) is called for each pair; Text is -1 without a language element.
template <class TVisitor>
void WalkOldPairs(TXmlElems& List, const std::string& Language, TVisitor& Visit) {
  const int n = List.Count();
  int i = 0;
  int from = 0;
  while (i < n) {
    TXmlElem& e = *List.Item(i);
    if (e.Name() != "Tag") {
      if (e.ChildCount() > 0)
        WalkOldPairs(e.Items(), Language, Visit);
      ++i;
      continue;
    }
    int j = i + 1;
    while (j < n && List.Item(j)->Name() != Language)
      ++j;
    const bool found = j < n;
    Visit(List, from, i, found ? j : -1);
    i = found ? j + 1 : n;
    from = i;
  }
}

// The first element named Name among List's items From..To-1, or none.
TXmlElem* FirstNamedIn(TXmlElems& List, int From, int To, std::string_view Name);

} // namespace tagcarry
