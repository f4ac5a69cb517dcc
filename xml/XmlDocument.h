#pragma once

// The XML document library: a tree of nodes, read from a byte stream and written back as
// text. All text is bytes; nothing is converted between character sets.

#include "platform/Component.h"
#include "platform/Exceptions.h"
#include "platform/Streams.h"
#include "xml/Compatibility.h"
#include "xml/XmlArena.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tagcarry {

class TXmlDocument;
class TXmlElem;
class TXmlElems;
class TXmlProps;

// The one failure class of the library: every parse error is raised as this. It carries
// where the fault was met, as a byte offset from the first byte the read was given.
class TXmlInvalid : public Exception {
public:
  explicit TXmlInvalid(std::string Message, std::int64_t AOffset = -1)
      : Exception(std::move(Message)), FOffset(AOffset) {}
  // -1 when nothing read it.
  std::int64_t Offset() const { return FOffset; }

private:
  std::int64_t FOffset;
};

// ---------------------------------------------------------------- escaping hooks

// Appends the escaped form of Source to Dest.
using TEncodeRoutine = void (*)(std::string_view Source, std::string& Dest);
// Rewrites Text in place, optionally collapsing runs of blanks.
using TDecodeRoutine = void (*)(std::string& Text, bool CollapseBlanks);

// Process-wide; installed by document creation and by SetEncodeDecode. A load or a save
// takes them once, when it starts, and keeps what it took to its end.
extern TEncodeRoutine EncodeHook;
extern TDecodeRoutine DecodeHook;

// Appends Text escaped as a save starting now would write it.
void AppendEscaped(std::string_view Text, std::string& Dest);

void EntityEncode(std::string_view Source, std::string& Dest);
void EntityDecode(std::string& Text, bool CollapseBlanks);
void PlainEncode(std::string_view Source, std::string& Dest);
void PlainDecode(std::string& Text, bool CollapseBlanks);

// ---------------------------------------------------------------- attributes

// An attribute lives in the arena of its list, as do its strings; it is never destroyed.
class TXmlProp {
public:
  explicit TXmlProp(TXmlArena& Arena) : Name(Arena), Value(Arena), NameSpace(Arena) {}
  TXmlProp(const TXmlProp&) = delete;
  TXmlProp& operator=(const TXmlProp&) = delete;

  TXmlString Name;
  TXmlString Value;
  TXmlProps* Parent = nullptr;
  TXmlString NameSpace;

  // " " [NameSpace ":"] Name "=" '"' EncodeHook(Value) '"'
  std::string SaveToString() const;
  void AppendTo(std::string& Dest) const;
};

// The list owns its attributes and keys them by the name they were added with. They live
// in the arena of the element's document; a list made on its own has an arena of its own.
class TXmlProps {
public:
  TXmlProps() = default;
  explicit TXmlProps(TXmlArena& AArena) : FArena(&AArena) {}
  TXmlProps(const TXmlProps&) = delete;
  TXmlProps& operator=(const TXmlProps&) = delete;
  // Virtual, as the tree's description has it; nothing derives from the list.
  virtual ~TXmlProps();

  TXmlProp* Add(std::string_view Name, std::string_view Value);
  int Count() const { return static_cast<int>(FCount); }
  // Raises the list's index error outside 0..Count-1; none when there is no list yet.
  TXmlProp* Item(int Index) const;
  TXmlProp* ItemNamed(std::string_view Name) const;
  std::string ValueOf(std::string_view Name, std::string_view Default) const;
  // Virtual, as the tree's description has it; nothing overrides it.
  virtual void Clear() { FCount = 0; }

  // Reads attributes up to the "/", ">" or "?" that ends the list; the stream is left on it.
  void LoadFromStream(TStream& Stream);
  void SaveToStream(TStream& Stream);

  TXmlArena& Arena();

private:
  TXmlProp** FData = nullptr;
  std::uint32_t FCount = 0;
  std::uint32_t FCapacity = 0; // not 0 once an attribute was ever added: Item checks from then
  TXmlArena* FArena = nullptr;
};

// ---------------------------------------------------------------- nodes

class TXmlElem {
public:
  // A node in the arena of its parent's document; a node without a parent has an arena of
  // its own, which it deletes.
  explicit TXmlElem(TXmlElem* AParent);
  // A node made in Arena, as the readers make them.
  TXmlElem(TXmlElem* AParent, TXmlArena& Arena);
  TXmlElem(const TXmlElem&) = delete;
  TXmlElem& operator=(const TXmlElem&) = delete;
  virtual ~TXmlElem();

  // Empties the child and attribute lists that exist; names and values stay. Virtual, as
  // the tree's description has it; no kind overrides it.
  virtual void Clear();
  virtual void LoadFromStream(TStream& Stream, TXmlDocument* Document) = 0;
  virtual void SaveToStream(TStream& Stream, const std::string& Indent, TXmlDocument* Document) = 0;

  TXmlName Name() const { return TXmlName(TXmlArena::NameAt(FName)); }
  void SetName(std::string_view Value);
  TXmlElem* Parent() const { return FParent; }

  // The child list and attribute list, created on first use.
  TXmlElems& Items();
  TXmlProps& Props();
  // The lists as they are, without creating them: none when nobody asked for them yet.
  TXmlElems* ItemsIfAny() const { return FLists ? FLists->Items : nullptr; }
  TXmlProps* PropsIfAny() const { return FLists ? FLists->Props : nullptr; }
  // Number of children, without creating the list.
  int ChildCount() const;

  int NodeCount() const;

  // Where the node's children, lists and strings live: the arena its Value copies into, so
  // that a node, held by the million, keeps no third pointer to it.
  TXmlArena& Arena() const { return Value.ArenaOf(); }

  TXmlString Value;
  TXmlString NameSpace;

private:
  friend class TXmlDocument;
  // Drops everything the node holds in its arena, before the arena is released.
  void ForgetArena();

  TXmlElem* FParent;
  // The two lists behind one pointer: most nodes are leaves and have neither.
  struct TLists {
    TXmlElems* Items = nullptr;
    TXmlProps* Props = nullptr;
  };
  TLists& Lists();
  TXmlElems& MakeItems();

  TLists* FLists = nullptr;
  const char* FName = nullptr; // a name kept by the arena, its size before it
};

class TXmlElemClassic : public TXmlElem {
public:
  using TXmlElem::TXmlElem;
  void LoadFromStream(TStream& Stream, TXmlDocument* Document) override;
  void SaveToStream(TStream& Stream, const std::string& Indent, TXmlDocument* Document) override;
};

class TXmlElemText : public TXmlElem {
public:
  using TXmlElem::TXmlElem;
  void LoadFromStream(TStream& Stream, TXmlDocument* Document) override;
  void SaveToStream(TStream& Stream, const std::string& Indent, TXmlDocument* Document) override;
};

class TXmlElemComment : public TXmlElem {
public:
  using TXmlElem::TXmlElem;
  void LoadFromStream(TStream& Stream, TXmlDocument* Document) override;
  void SaveToStream(TStream& Stream, const std::string& Indent, TXmlDocument* Document) override;
};

class TXmlElemCData : public TXmlElem {
public:
  using TXmlElem::TXmlElem;
  void LoadFromStream(TStream& Stream, TXmlDocument* Document) override;
  void SaveToStream(TStream& Stream, const std::string& Indent, TXmlDocument* Document) override;
};

class TXmlElemHeader : public TXmlElem {
public:
  // A declaration with the defaults: version "1.0", encoding "iso-8859-1", not standalone.
  TXmlElemHeader();
  // The same, made in Arena.
  explicit TXmlElemHeader(TXmlArena& Arena);
  void LoadFromStream(TStream& Stream, TXmlDocument* Document) override;
  void SaveToStream(TStream& Stream, const std::string& Indent, TXmlDocument* Document) override;

  bool Standalone = false;
  TXmlString Encoding;
  TXmlString Version;
};

class TXmlElemDocType : public TXmlElem {
public:
  using TXmlElem::TXmlElem;
  void LoadFromStream(TStream& Stream, TXmlDocument* Document) override;
  void SaveToStream(TStream& Stream, const std::string& Indent, TXmlDocument* Document) override;
};

class TXmlElemSheet : public TXmlElem {
public:
  using TXmlElem::TXmlElem;
  void LoadFromStream(TStream& Stream, TXmlDocument* Document) override;
  void SaveToStream(TStream& Stream, const std::string& Indent, TXmlDocument* Document) override;
};

// ---------------------------------------------------------------- child list

// The list owns its children, in the order they were appended. A child's name is its key:
// nothing looks children up by name, so no copy of it is kept. The list and its children
// live in the arena of the parent's document.
class TXmlElems {
public:
  explicit TXmlElems(TXmlElem* AParent) : FParent(AParent) {}
  TXmlElems(const TXmlElems&) = delete;
  TXmlElems& operator=(const TXmlElems&) = delete;
  // Virtual, as the tree's description has it; nothing derives from the list.
  virtual ~TXmlElems() = default;

  int Count() const { return static_cast<int>(FCount); }
  // None at or past Count; a negative index raises the list's index error.
  TXmlElem* Item(int Index) const;
  // Virtual, as the tree's description has it; nothing overrides it.
  virtual void Clear() { FCount = 0; }
  // Appends a completely read child made in the parent's arena and gives it.
  TXmlElem* Append(TXmlElem& Child);
  // Appends a child made on its own, which the parent's arena takes over, and gives it.
  TXmlElem* Append(std::unique_ptr<TXmlElem> Child);
  // Appends Count children made in the parent's arena, in order, making room for exactly
  // them: a list read whole takes no more memory than it needs.
  void Append(TXmlElem* const* Children, std::size_t Count);

  // Reads children up to the end tag that closes the list; gives that end tag's name,
  // or "" when the input ended first.
  std::string LoadFromStream(TStream& Stream, TXmlDocument* Document);
  void SaveToStream(TStream& Stream, const std::string& Indent, TXmlDocument* Document);

  TXmlElem* Parent() const { return FParent; }

private:
  static constexpr std::uint32_t FirstCapacity = 4;

  TXmlElem** FData = nullptr;
  std::uint32_t FCount = 0;
  std::uint32_t FCapacity = 0;
  TXmlElem* FParent;
};

// Every element read is named: kept in line.
inline void TXmlElem::SetName(std::string_view Value) {
  // A name is never emptied.
  if (!Value.empty() && Value != Name())
    FName = Arena().Name(Value);
}

// Walks over a tree ask for list and item at every step: kept in line.
inline TXmlElems& TXmlElem::Items() {
  if (TXmlElems* items = ItemsIfAny())
    return *items;
  return MakeItems();
}

inline TXmlElem* TXmlElems::Item(int Index) const {
  if (Index < 0)
    RaiseListIndexError(Index);
  return static_cast<std::uint32_t>(Index) < FCount ? FData[Index] : nullptr;
}

inline int TXmlElem::ChildCount() const {
  const TXmlElems* items = ItemsIfAny();
  return items ? items->Count() : 0;
}

// ---------------------------------------------------------------- prolog

class TXmlElemsProlog {
public:
  explicit TXmlElemsProlog(TXmlArena& AArena) : FArena(AArena) {}
  TXmlElemsProlog(const TXmlElemsProlog&) = delete;
  TXmlElemsProlog& operator=(const TXmlElemsProlog&) = delete;

  void Clear() {
    Nodes.clear();
    FRead = false;
  }
  int Count() const { return static_cast<int>(Nodes.size()); }
  // Raises the list's index error outside 0..Count-1.
  TXmlElem* Item(int Index) const;
  // Appends a node made in the document's arena.
  TXmlElem* Append(TXmlElem& Node);
  // Appends a node made on its own, which the document's arena takes over.
  TXmlElem* Append(std::unique_ptr<TXmlElem> Node);

  // Reads the prolog; leaves the stream on the "<" of the root element (or at the end).
  void LoadFromStream(TStream& Stream, TXmlDocument* Document);
  void SaveToStream(TStream& Stream, TXmlDocument* Document);

  TXmlArena& Arena() { return FArena; }
  // The prolog came from input: a save writes it as read, adding no declaration.
  void MarkRead() { FRead = true; }

private:
  TXmlArena& FArena;
  std::vector<TXmlElem*> Nodes;
  bool FRead = false;
};

// ---------------------------------------------------------------- document

using TOnXmlParsed = std::function<void(TXmlDocument* Sender, const std::string& Name)>;
using TOnValueParsed =
    std::function<void(TXmlDocument* Sender, const std::string& Name, const std::string& Value)>;
using TOnXmlProgress =
    std::function<void(TXmlDocument* Sender, std::int64_t Position, std::int64_t Total)>;

// Where an ordinary element stands in the loaded input, as byte offsets from the input's
// first byte: enough to replace an element's content and leave every other byte as it was.
struct TXmlElemSpan {
  std::int64_t Start;        // its start tag's "<"
  std::int64_t ContentBegin; // after the start tag's ">"; for an empty-element tag its "/>"
  std::int64_t ContentEnd;   // its end tag's "<"; ContentBegin for an empty-element tag
  std::int64_t End;          // after the end tag's ">", or after the "/>"
};
using TOnElementSpan =
    std::function<void(TXmlDocument* Sender, TXmlElemClassic& Element, const TXmlElemSpan& Span)>;

// FileName and SetFileName are the kept file-name property (xml/Compatibility.h).
class TXmlDocument : public TComponent, public TXmlFileNameProperty<TXmlDocument> {
public:
  explicit TXmlDocument(TComponent* AOwner = nullptr);
  ~TXmlDocument() override;

  void LoadFromFile(const std::string& AFileName);
  void LoadFromStream(TStream& Stream);
  // Loads from the stream's bytes from its position on, taking them over instead of copying
  // them; the stream is left empty.
  void LoadFromMemory(TMemoryStream& Stream);
  // The bytes the last load read, from where it started (offsets of spans and failures
  // count from their first); they live until the next load or the document's end.
  std::string_view LoadedInput() const { return {FInput.get(), FInputSize}; }
  void SaveToFile(const std::string& AFileName);
  void SaveToStream(TStream& Stream);
  void SaveToString(std::string& Text); // appends what SaveToStream writes, built there in place

  bool EncodeDecode() const { return FEncodeDecode; }
  void SetEncodeDecode(bool Value);

  TXmlElemClassic& Root() { return *FRoot; }
  TXmlElemsProlog& Prolog() { return *FProlog; }

  void DoLoadProgress(std::int64_t Position, std::int64_t Total);
  void DoTagParsed(std::string_view Name);
  void DoValueParsed(std::string_view Name, std::string_view Value);
  void DoSaveProgress();

  TOnXmlParsed OnTagParsed;
  TOnValueParsed OnValueParsed;
  TOnXmlProgress OnLoadProgress;
  TOnXmlProgress OnSaveProgress;
  // Heard once for every ordinary element a load reads completely, children before their
  // parent. Leaves what a load reads and reports otherwise unchanged.
  TOnElementSpan OnElementSpan;
  int SaveTotal = 0;
  int SavePosition = 0;

private:
  // Keeps what is not the tree's across a release of the arena: the root's own strings.
  void ReleaseTree();
  void WriteByteOrderMark(TStream& Stream) const;
  // Reads the stream from its position to its end into FInput.
  void KeepInput(TStream& Stream);
  // Reads the tree from FInput, which begins at stream position Start of a stream of Size
  // bytes; gives the number of bytes read.
  std::int64_t ReadKeptInput(std::int64_t Start, std::int64_t Size);

  // The bytes of the last load: names, values and texts read as they stand are views of
  // them. Replaced by the next load, after the tree is released.
  TOwnedBytes FInput;
  std::size_t FInputSize = 0;
  // Everything of the tree but the root node itself; released whole when a load begins
  // and when the document goes.
  TXmlArena FArena;
  std::unique_ptr<TXmlElemClassic> FRoot;
  std::unique_ptr<TXmlElemsProlog> FProlog;
  bool FEncodeDecode = false;
  // The bytes the last load read: what a save of the same tree is expected to write.
  std::int64_t FLoadedSize = 0;
  // The last load's input began with the UTF-8 byte-order mark: a save writes it back.
  bool FByteOrderMark = false;
};

// Starts a UTF-8 file saved by many Windows editors; a document keeps it from load to save.
inline constexpr std::string_view Utf8ByteOrderMark = "\xEF\xBB\xBF";

// Deepest element nesting a load accepts (the root is level 1); deeper input fails the
// load instead of exhausting the stack.
inline constexpr int MaxElementDepth = 1000;

} // namespace tagcarry
