#include "xml/XmlDocument.h"

#include <algorithm>
#include <cstring>

namespace tagcarry {

namespace {

// Gives room for one more pointer in an array that lives in Arena. The old array stays in
// the arena, unused, until the arena is released.
template <class T>
void Grow(TXmlArena& Arena, T**& Data, std::uint32_t Count, std::uint32_t& Capacity,
          std::uint32_t First) {
  if (Count < Capacity)
    return;
  const std::uint32_t capacity = Capacity ? Capacity * 2 : First;
  auto** data = static_cast<T**>(Arena.Allocate(capacity * sizeof(T*), alignof(T*)));
  if (Count)
    std::memcpy(data, Data, Count * sizeof(T*));
  Data = data;
  Capacity = capacity;
}

TXmlArena* ParentArena(TXmlElem* Parent) {
  return Parent ? &Parent->Arena() : nullptr;
}

} // namespace

// ---------------------------------------------------------------- TXmlElem

TXmlElem::TXmlElem(TXmlElem* AParent)
    : Value(ParentArena(AParent)), NameSpace(Value.ArenaIfAny()), FParent(AParent) {}

TXmlElem::TXmlElem(TXmlElem* AParent, TXmlArena& Arena)
    : Value(&Arena), NameSpace(&Arena), FParent(AParent) {}

TXmlElem::~TXmlElem() {
  // Only a node made on its own owns an arena; nodes in a document's arena are never
  // destroyed one by one.
  TXmlArena* arena = Value.ArenaIfAny();
  if (arena && arena->OwnedBy() == this)
    delete arena;
}

TXmlArena& TXmlElem::Arena() {
  if (TXmlArena* arena = Value.ArenaIfAny())
    return *arena;
  auto* arena = new TXmlArena(this, TXmlArena::FirstPrivateBlock);
  Value.Bind(arena);
  NameSpace.Bind(arena);
  return *arena;
}

void TXmlElem::ForgetArena() {
  FItems = nullptr;
  FProps = nullptr;
  FName = {};
  Value.Adopt({});
  NameSpace.Adopt({});
}

void TXmlElem::Clear() {
  if (FItems)
    FItems->Clear();
  if (FProps)
    FProps->Clear();
}

void TXmlElem::SetName(std::string_view Value) {
  // A name is never emptied.
  if (!Value.empty() && Value != FName)
    FName = Arena().Name(Value);
}

TXmlElems& TXmlElem::Items() {
  if (!FItems)
    FItems = Arena().New<TXmlElems>(this);
  return *FItems;
}

TXmlProps& TXmlElem::Props() {
  if (!FProps)
    FProps = Arena().New<TXmlProps>(Arena());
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

TXmlElemHeader::TXmlElemHeader(TXmlArena& Arena)
    : TXmlElem(nullptr, Arena), Encoding(&Arena), Version(&Arena) {
  Encoding = "iso-8859-1";
  Version = "1.0";
}

// ---------------------------------------------------------------- TXmlElems

TXmlElem* TXmlElems::Item(int Index) const {
  if (Index < 0)
    RaiseListIndexError(Index);
  return static_cast<std::uint32_t>(Index) < FCount ? FData[Index] : nullptr;
}

TXmlElem* TXmlElems::Append(TXmlElem& Child) {
  Grow(FParent->Arena(), FData, FCount, FCapacity, FirstCapacity);
  FData[FCount++] = &Child;
  return &Child;
}

TXmlElem* TXmlElems::Append(std::unique_ptr<TXmlElem> Child) {
  TXmlElem& child = *Child;
  Append(child);
  FParent->Arena().Adopt(Child.release());
  return &child;
}

// ---------------------------------------------------------------- TXmlElemsProlog

TXmlElem* TXmlElemsProlog::Item(int Index) const {
  if (Index < 0 || Index >= Count())
    RaiseListIndexError(Index);
  return Nodes[static_cast<std::size_t>(Index)];
}

TXmlElem* TXmlElemsProlog::Append(TXmlElem& Node) {
  Nodes.push_back(&Node);
  return &Node;
}

TXmlElem* TXmlElemsProlog::Append(std::unique_ptr<TXmlElem> Node) {
  TXmlElem& node = *Node;
  Append(node);
  FArena.Adopt(Node.release());
  return &node;
}

// ---------------------------------------------------------------- TXmlProps

TXmlProps::~TXmlProps() {
  if (FArena && FArena->OwnedBy() == this)
    delete FArena;
}

TXmlArena& TXmlProps::Arena() {
  if (!FArena)
    FArena = new TXmlArena(this, TXmlArena::FirstPrivateBlock);
  return *FArena;
}

TXmlProp* TXmlProps::Add(std::string_view Name, std::string_view Value) {
  TXmlArena& arena = Arena();
  auto* prop = arena.New<TXmlProp>(&arena);
  prop->Name.Adopt(arena.Name(Name));
  prop->Value = Value;
  prop->Parent = this;
  Grow(arena, FData, FCount, FCapacity, 2u);
  FData[FCount++] = prop;
  return prop;
}

TXmlProp* TXmlProps::Item(int Index) const {
  if (FCapacity == 0)
    return nullptr;
  if (Index < 0 || static_cast<std::uint32_t>(Index) >= FCount)
    RaiseListIndexError(Index);
  return FData[Index];
}

TXmlProp* TXmlProps::ItemNamed(std::string_view Name) const {
  for (std::uint32_t i = 0; i < FCount; ++i)
    if (SameTextIgnoringCase(FData[i]->Name.view(), Name))
      return FData[i];
  return nullptr;
}

std::string TXmlProps::ValueOf(std::string_view Name, std::string_view Default) const {
  const TXmlProp* prop = ItemNamed(Name);
  return std::string(prop ? prop->Value.view() : Default);
}

} // namespace tagcarry
