#include "xml/XmlDocument.h"

namespace tagcarry {

// ---------------------------------------------------------------- TXmlElem

TXmlElem::TXmlElem(TXmlElem* AParent) : FParent(AParent) {}

TXmlElem::~TXmlElem() {
  // Clear cannot fail here: the list clears drop every failure of their own.
  Clear();
}

void TXmlElem::Clear() {
  if (FItems)
    FItems->Clear();
  if (FProps)
    FProps->Clear();
}

void TXmlElem::SetName(const std::string& Value) {
  if (Value == FName || Value.empty())
    return;
  if (FParent && !FName.empty())
    FParent->Items().Rename(this, Value);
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

TXmlElems::~TXmlElems() {
  Clear();
}

void TXmlElems::CreateList() {
  if (!List)
    List = std::make_unique<THashedStringlist<TXmlElem>>();
}

int TXmlElems::Count() const {
  return List ? List->Count() : 0;
}

TXmlElem* TXmlElems::Item(int Index) const {
  if (Index < 0)
    RaiseListIndexError(Index);
  if (!List || Index >= List->Count())
    return nullptr;
  return List->Objects(Index);
}

void TXmlElems::Clear() {
  if (!List)
    return;
  for (int i = 0, n = List->Count(); i < n; ++i) {
    try {
      TXmlElem* child = List->Objects(i);
      child->Clear();
      delete child;
    } catch (...) {
      // A child that fails to clear is passed over; the others are still released.
    }
  }
  List->Clear();
}

void TXmlElems::Rename(TXmlElem* Node, const std::string& NewName) {
  if (!List)
    return;
  const int index = List->IndexOfObject(Node);
  if (index >= 0)
    List->SetString(index, NewName);
}

void TXmlElems::Append(TXmlElem* Child) {
  CreateList();
  List->Add(Child->Name(), Child);
}

void TXmlElems::SaveToStream(TStream& Stream, const std::string& Indent, TXmlDocument* Document) {
  for (int i = 0, n = Count(); i < n; ++i)
    List->Objects(i)->SaveToStream(Stream, Indent, Document);
}

// ---------------------------------------------------------------- TXmlProps

TXmlProps::~TXmlProps() {
  Clear();
}

TXmlProp* TXmlProps::Add(const std::string& Name, const std::string& Value) {
  if (!List)
    List = std::make_unique<THashedStringlist<TXmlProp>>();
  auto* prop = new TXmlProp;
  List->Add(Name, prop);
  prop->Name = Name;
  prop->Value = Value;
  prop->Parent = this;
  return prop;
}

int TXmlProps::Count() const {
  return List ? List->Count() : 0;
}

TXmlProp* TXmlProps::Item(int Index) const {
  return List ? List->Objects(Index) : nullptr;
}

TXmlProp* TXmlProps::ItemNamed(const std::string& Name) const {
  if (!List)
    return nullptr;
  const int index = List->IndexOf(Name);
  return index >= 0 ? List->Objects(index) : nullptr;
}

std::string TXmlProps::ValueOf(const std::string& Name, const std::string& Default) const {
  const TXmlProp* prop = ItemNamed(Name);
  return prop ? prop->Value : Default;
}

void TXmlProps::Clear() {
  if (!List)
    return;
  for (int i = 0, n = List->Count(); i < n; ++i)
    delete List->Objects(i);
  List->Clear();
}

} // namespace tagcarry
