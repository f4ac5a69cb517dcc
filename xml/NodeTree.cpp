#include "xml/XmlDocument.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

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

// The arena of a node: its parent's, or for a node on its own one of its own, owned by it.
TXmlArena& ArenaFor(TXmlElem* Parent, const void* Owner) {
  return Parent ? Parent->Arena() : *new TXmlArena(Owner, TXmlArena::FirstPrivateBlock);
}

// The arena of a list that lives on its own: made on first need, owned by Owner.
TXmlArena& ArenaOfOwn(TXmlArena*& Arena, const void* Owner) {
  if (!Arena)
    Arena = new TXmlArena(Owner, TXmlArena::FirstPrivateBlock);
  return *Arena;
}

// Objects in a document's arena are never destroyed one by one; one that lives on its own
// deletes the arena it made.
void DropOwn(TXmlArena* Arena, const void* Owner) {
  if (Arena && Arena->OwnedBy() == Owner)
    delete Arena;
}

} // namespace

// A node is read and held by the million: a string is a view and the number of the arena
// it copies into.
static_assert(sizeof(TXmlString) == sizeof(void*) + 2 * sizeof(std::uint32_t));
// Objects in an arena are never destroyed: those with nothing virtual must need no destructor.
static_assert(std::is_trivially_destructible_v<TXmlProp>);

// ---------------------------------------------------------------- TXmlElem

TXmlElem::TXmlElem(TXmlElem* AParent)
    : Value(ArenaFor(AParent, this)), NameSpace(Value.ArenaOf()), FParent(AParent) {}

TXmlElem::TXmlElem(TXmlElem* AParent, TXmlArena& Arena)
    : Value(Arena), NameSpace(Arena), FParent(AParent) {}

TXmlElem::~TXmlElem() {
  DropOwn(&Arena(), this);
}

void TXmlElem::ForgetArena() {
  FLists = nullptr;
  FName = nullptr;
  Value.Adopt({});
  NameSpace.Adopt({});
}

void TXmlElem::Clear() {
  if (TXmlElems* items = ItemsIfAny())
    items->Clear();
  if (TXmlProps* props = PropsIfAny())
    props->Clear();
}

TXmlElem::TLists& TXmlElem::Lists() {
  if (!FLists)
    FLists = Arena().New<TLists>();
  return *FLists;
}

TXmlElems& TXmlElem::MakeItems() {
  TLists& lists = Lists();
  lists.Items = Arena().New<TXmlElems>(this);
  return *lists.Items;
}

TXmlProps& TXmlElem::Props() {
  TLists& lists = Lists();
  if (!lists.Props)
    lists.Props = Arena().New<TXmlProps>(Arena());
  return *lists.Props;
}

int TXmlElem::NodeCount() const {
  int count = 1;
  for (int i = 0, n = ChildCount(); i < n; ++i)
    count += ItemsIfAny()->Item(i)->NodeCount();
  return count;
}

TXmlElemHeader::TXmlElemHeader() : TXmlElem(nullptr), Encoding(Arena()), Version(Arena()) {
  Encoding = "iso-8859-1";
  Version = "1.0";
}

TXmlElemHeader::TXmlElemHeader(TXmlArena& Arena)
    : TXmlElem(nullptr, Arena), Encoding(Arena), Version(Arena) {
  Encoding = "iso-8859-1";
  Version = "1.0";
}

// ---------------------------------------------------------------- TXmlElems

TXmlElem* TXmlElems::Append(TXmlElem& Child) {
  Grow(FParent->Arena(), FData, FCount, FCapacity, FirstCapacity);
  FData[FCount++] = &Child;
  return &Child;
}

void TXmlElems::Append(TXmlElem* const* Children, std::size_t Count) {
  const auto needed = static_cast<std::uint32_t>(FCount + Count);
  if (needed > FCapacity) {
    auto** data = static_cast<TXmlElem**>(
        FParent->Arena().Allocate(needed * sizeof(TXmlElem*), alignof(TXmlElem*)));
    if (FCount)
      std::memcpy(data, FData, FCount * sizeof(TXmlElem*));
    FData = data;
    FCapacity = needed;
  }
  if (Count)
    std::memcpy(FData + FCount, Children, Count * sizeof(TXmlElem*));
  FCount = needed;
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
  DropOwn(FArena, this);
}

TXmlArena& TXmlProps::Arena() {
  return ArenaOfOwn(FArena, this);
}

TXmlProp* TXmlProps::Add(std::string_view Name, std::string_view Value) {
  TXmlArena& arena = Arena();
  auto* prop = arena.New<TXmlProp>(arena);
  prop->Name.Adopt(TXmlArena::NameAt(arena.Name(Name)));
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
