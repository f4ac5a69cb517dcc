#include "xml/SimpleXML.h"

// ---------------------------------------------------------------- TJvSimpleXmlElem

TJvSimpleXmlElem::TJvSimpleXmlElem(TJvSimpleXmlElem* AParent) : FParent(AParent) {}

TJvSimpleXmlElem::~TJvSimpleXmlElem() {
  // Clear cannot fail here: the list clears drop every failure of their own.
  Clear();
}

void TJvSimpleXmlElem::Clear() {
  if (FItems)
    FItems->Clear();
  if (FProps)
    FProps->Clear();
}

void TJvSimpleXmlElem::SetName(const std::string& Value) {
  if (Value == FName || Value.empty())
    return;
  if (FParent && !FName.empty())
    FParent->Items().Rename(this, Value);
  FName = Value;
}

TJvSimpleXmlElems& TJvSimpleXmlElem::Items() {
  if (!FItems)
    FItems = std::make_unique<TJvSimpleXmlElems>(this);
  return *FItems;
}

TJvSimpleXmlProps& TJvSimpleXmlElem::Props() {
  if (!FProps)
    FProps = std::make_unique<TJvSimpleXmlProps>();
  return *FProps;
}

int TJvSimpleXmlElem::ChildCount() const { return FItems ? FItems->Count() : 0; }

int TJvSimpleXmlElem::NodeCount() const {
  int count = 1;
  for (int i = 0, n = ChildCount(); i < n; ++i)
    count += FItems->Item(i)->NodeCount();
  return count;
}

TJvSimpleXmlElemHeader::TJvSimpleXmlElemHeader()
    : TJvSimpleXmlElem(nullptr), Encoding("iso-8859-1"), Version("1.0") {}

// ---------------------------------------------------------------- TJvSimpleXmlElems

TJvSimpleXmlElems::~TJvSimpleXmlElems() { Clear(); }

void TJvSimpleXmlElems::CreateList() {
  if (!List)
    List = std::make_unique<THashedStringlist<TJvSimpleXmlElem>>();
}

int TJvSimpleXmlElems::Count() const { return List ? List->Count() : 0; }

TJvSimpleXmlElem* TJvSimpleXmlElems::Item(int Index) const {
  if (Index < 0)
    RaiseListIndexError(Index);
  if (!List || Index >= List->Count())
    return nullptr;
  return List->Objects(Index);
}

void TJvSimpleXmlElems::Clear() {
  if (!List)
    return;
  for (int i = 0, n = List->Count(); i < n; ++i) {
    try {
      TJvSimpleXmlElem* child = List->Objects(i);
      child->Clear();
      delete child;
    } catch (...) {
      // A child that fails to clear is passed over; the others are still released.
    }
  }
  List->Clear();
}

void TJvSimpleXmlElems::Rename(TJvSimpleXmlElem* Node, const std::string& NewName) {
  if (!List)
    return;
  const int index = List->IndexOfObject(Node);
  if (index >= 0)
    List->SetString(index, NewName);
}

void TJvSimpleXmlElems::Append(TJvSimpleXmlElem* Child) {
  CreateList();
  List->Add(Child->Name(), Child);
}

void TJvSimpleXmlElems::SaveToStream(TStream& Stream, const std::string& Indent, TJvSimpleXml* Document) {
  for (int i = 0, n = Count(); i < n; ++i)
    List->Objects(i)->SaveToStream(Stream, Indent, Document);
}

// ---------------------------------------------------------------- TJvSimpleXmlProps

TJvSimpleXmlProps::~TJvSimpleXmlProps() { Clear(); }

TJvSimpleXmlProp* TJvSimpleXmlProps::Add(const std::string& Name, const std::string& Value) {
  if (!List)
    List = std::make_unique<THashedStringlist<TJvSimpleXmlProp>>();
  auto* prop = new TJvSimpleXmlProp;
  List->Add(Name, prop);
  prop->Name = Name;
  prop->Value = Value;
  prop->Parent = this;
  return prop;
}

int TJvSimpleXmlProps::Count() const { return List ? List->Count() : 0; }

TJvSimpleXmlProp* TJvSimpleXmlProps::Item(int Index) const { return List ? List->Objects(Index) : nullptr; }

TJvSimpleXmlProp* TJvSimpleXmlProps::ItemNamed(const std::string& Name) const {
  if (!List)
    return nullptr;
  const int index = List->IndexOf(Name);
  return index >= 0 ? List->Objects(index) : nullptr;
}

std::string TJvSimpleXmlProps::ValueOf(const std::string& Name, const std::string& Default) const {
  const TJvSimpleXmlProp* prop = ItemNamed(Name);
  return prop ? prop->Value : Default;
}

void TJvSimpleXmlProps::Clear() {
  if (!List)
    return;
  for (int i = 0, n = List->Count(); i < n; ++i)
    delete List->Objects(i);
  List->Clear();
}
