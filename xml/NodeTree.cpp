#include "xml/XmlDocument.h"

namespace tagcarry {

// ---------------------------------------------------------------- TXmlElem

TXmlElem::TXmlElem(TXmlElem* AParent) : FParent(AParent) {}

TXmlElem::~TXmlElem() = default;

void TXmlElem::Clear() {
  if (FItems)
    FItems->Clear();
  if (FProps)
    FProps->Clear();
}

void TXmlElem::SetName(const std::string& Value) {
  // A name is never emptied.
  if (!Value.empty())
    FName = Value;
}

TXmlElems& TXmlElem::Items() {
  if (!FItems)
    FItems = std::make_unique<TXmlElems>(this);
  return *FItems;
}

TXmlProps& TXmlElem::Props() {
  if (!FProps)
    FProps = std::make_unique<TXmlProps>();
  return *FProps;
}

int TXmlElem::ChildCount() const {
  return FItems ? FItems->Count() : 0;
}

int TXmlElem::NodeCount() const {
  int count = 1;
  for (int i = 0, n = ChildCount(); i < n; ++i)
    count += FItems->Item(i)->NodeCount();
  return count;
}

TXmlElemHeader::TXmlElemHeader() : TXmlElem(nullptr), Encoding("iso-8859-1"), Version("1.0") {}

// ---------------------------------------------------------------- TXmlElems

TXmlElem* TXmlElems::Item(int Index) const {
  if (Index < 0)
    RaiseListIndexError(Index);
  return Index < Count() ? Children[static_cast<std::size_t>(Index)].get() : nullptr;
}

TXmlElem* TXmlElems::Append(std::unique_ptr<TXmlElem> Child) {
  // Most lists hold a few children: room for them at once saves growing step by step.
  if (Children.empty())
    Children.reserve(FirstCapacity);
  return Children.emplace_back(std::move(Child)).get();
}

// ---------------------------------------------------------------- TXmlElemsProlog

TXmlElem* TXmlElemsProlog::Item(int Index) const {
  if (Index < 0 || Index >= Count())
    RaiseListIndexError(Index);
  return Nodes[static_cast<std::size_t>(Index)].get();
}

TXmlElem* TXmlElemsProlog::Append(std::unique_ptr<TXmlElem> Node) {
  return Nodes.emplace_back(std::move(Node)).get();
}

// ---------------------------------------------------------------- TXmlProps

TXmlProp* TXmlProps::Add(std::string Name, std::string Value) {
  auto prop = std::make_unique<TXmlProp>();
  prop->Name = Name;
  prop->Value = std::move(Value);
  prop->Parent = this;
  Used = true;
  return List.Add(std::move(Name), std::move(prop));
}

int TXmlProps::Count() const {
  return List.Count();
}

TXmlProp* TXmlProps::Item(int Index) const {
  return Used ? List.Objects(Index) : nullptr;
}

TXmlProp* TXmlProps::ItemNamed(const std::string& Name) const {
  const int index = List.IndexOf(Name);
  return index >= 0 ? List.Objects(index) : nullptr;
}

std::string TXmlProps::ValueOf(const std::string& Name, const std::string& Default) const {
  const TXmlProp* prop = ItemNamed(Name);
  return prop ? prop->Value : Default;
}

void TXmlProps::Clear() {
  List.Clear();
}

} // namespace tagcarry
