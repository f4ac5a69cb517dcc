/*
 * Finds elements by name in child lists and picks the one holding a language element's text; the
 * named searches all end in FirstNamedIn.
 */
#include "carryover/carry/RecordWalk.h"

namespace tagcarry {

TXmlElem* FirstChildNamed(const TXmlElem& Element, std::string_view Name) {
  TXmlElems* children = Element.ItemsIfAny();
  return children ? FirstNamedIn(*children, 0, children->Count(), Name) : nullptr;
}

TXmlElem& TextHolderOf(TXmlElem& Language) {
  if (Language.ChildCount() == 0)
    return Language;
  TXmlElem* text = FirstChildNamed(Language, "Text");
  return text ? *text : Language;
}

const TXmlElem& TextHolderOf(const TXmlElem& Language) {
  // The cast only lets both overloads share one search; nothing is changed through it.
  return TextHolderOf(const_cast<TXmlElem&>(Language));
}

std::string_view TextOf(const TXmlElem& Language) {
  const TXmlElem& holder = TextHolderOf(Language);
  return holder.ChildCount() == 0 ? holder.Value.view() : std::string_view();
}

TXmlElem* FirstNamedIn(TXmlElems& List, int From, int To, std::string_view Name) {
  // An empty range, From at or past To, gives none.
  for (int i = From; i < To; ++i)
    if (TXmlElem* e = List.Item(i); e->Name() == Name)
      return e;
  return nullptr;
}

} // namespace tagcarry
