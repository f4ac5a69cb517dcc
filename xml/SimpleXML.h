#pragma once

// The XML document library: a tree of nodes, read from a byte stream and written back as
// text. All text is bytes; nothing is converted between character sets.

#include "platform/Component.h"
#include "platform/Exceptions.h"
#include "platform/StringList.h"
#include "platform/Streams.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

class TJvSimpleXml;
class TJvSimpleXmlElem;
class TJvSimpleXmlElems;
class TJvSimpleXmlProps;

// The one failure class of the library: every parse error is raised as this.
class TJvSimpleXmlInvalid : public Exception {
public:
  using Exception::Exception;
};

// ---------------------------------------------------------------- escaping hooks

// Appends the escaped form of Source to Dest.
using TJvEncodeRoutine = void (*)(std::string_view Source, std::string& Dest);
// Rewrites Text in place, optionally collapsing runs of blanks.
using TJvDecodeRoutine = void (*)(std::string& Text, bool CollapseBlanks);

// Process-wide; installed by document creation and by SetEncodeDecode.
extern TJvEncodeRoutine EncodeHook;
extern TJvDecodeRoutine DecodeHook;

void EntityEncode(std::string_view Source, std::string& Dest);
void EntityDecode(std::string& Text, bool CollapseBlanks);
void PlainEncode(std::string_view Source, std::string& Dest);
void PlainDecode(std::string& Text, bool CollapseBlanks);

// ---------------------------------------------------------------- attributes

class TJvSimpleXmlProp {
public:
  std::string Name;
  std::string Value;
  TJvSimpleXmlProps* Parent = nullptr;
  std::string NameSpace;

  // " " [NameSpace ":"] Name "=" '"' EncodeHook(Value) '"'
  std::string SaveToString() const;
  void AppendTo(std::string& Dest) const;
};

class TJvSimpleXmlProps {
public:
  TJvSimpleXmlProps() = default;
  TJvSimpleXmlProps(const TJvSimpleXmlProps&) = delete;
  TJvSimpleXmlProps& operator=(const TJvSimpleXmlProps&) = delete;
  virtual ~TJvSimpleXmlProps();

  TJvSimpleXmlProp* Add(const std::string& Name, const std::string& Value);
  int Count() const;
  // Raises the list's index error outside 0..Count-1; none when there is no list yet.
  TJvSimpleXmlProp* Item(int Index) const;
  TJvSimpleXmlProp* ItemNamed(const std::string& Name) const;
  std::string ValueOf(const std::string& Name, const std::string& Default) const;
  virtual void Clear();

  // Reads attributes up to the "/", ">" or "?" that ends the list; the stream is left on it.
  void LoadFromStream(TStream& Stream);
  void SaveToStream(TStream& Stream);

  std::unique_ptr<THashedStringlist<TJvSimpleXmlProp>> List;
};

// ---------------------------------------------------------------- nodes

class TJvSimpleXmlElem {
public:
  explicit TJvSimpleXmlElem(TJvSimpleXmlElem* AParent);
  TJvSimpleXmlElem(const TJvSimpleXmlElem&) = delete;
  TJvSimpleXmlElem& operator=(const TJvSimpleXmlElem&) = delete;
  virtual ~TJvSimpleXmlElem();

  // Empties the child and attribute lists that exist; names and values stay.
  virtual void Clear();
  virtual void LoadFromStream(TStream& Stream, TJvSimpleXml* Document) = 0;
  virtual void SaveToStream(TStream& Stream, const std::string& Indent, TJvSimpleXml* Document) = 0;

  const std::string& Name() const { return FName; }
  void SetName(const std::string& Value);
  TJvSimpleXmlElem* Parent() const { return FParent; }

  // The child list and attribute list, created on first use.
  TJvSimpleXmlElems& Items();
  TJvSimpleXmlProps& Props();
  // The lists as they are, without creating them: none when nobody asked for them yet.
  TJvSimpleXmlElems* ItemsIfAny() const { return FItems.get(); }
  TJvSimpleXmlProps* PropsIfAny() const { return FProps.get(); }
  // Number of children, without creating the list.
  int ChildCount() const;

  int NodeCount() const;

  std::string Value;
  std::string NameSpace;

private:
  std::string FName;
  TJvSimpleXmlElem* FParent;
  std::unique_ptr<TJvSimpleXmlElems> FItems;
  std::unique_ptr<TJvSimpleXmlProps> FProps;
};

class TJvSimpleXmlElemClassic : public TJvSimpleXmlElem {
public:
  using TJvSimpleXmlElem::TJvSimpleXmlElem;
  void LoadFromStream(TStream& Stream, TJvSimpleXml* Document) override;
  void SaveToStream(TStream& Stream, const std::string& Indent, TJvSimpleXml* Document) override;
};

class TJvSimpleXmlElemText : public TJvSimpleXmlElem {
public:
  using TJvSimpleXmlElem::TJvSimpleXmlElem;
  void LoadFromStream(TStream& Stream, TJvSimpleXml* Document) override;
  void SaveToStream(TStream& Stream, const std::string& Indent, TJvSimpleXml* Document) override;
};

class TJvSimpleXmlElemComment : public TJvSimpleXmlElem {
public:
  using TJvSimpleXmlElem::TJvSimpleXmlElem;
  void LoadFromStream(TStream& Stream, TJvSimpleXml* Document) override;
  void SaveToStream(TStream& Stream, const std::string& Indent, TJvSimpleXml* Document) override;
};

class TJvSimpleXmlElemCData : public TJvSimpleXmlElem {
public:
  using TJvSimpleXmlElem::TJvSimpleXmlElem;
  void LoadFromStream(TStream& Stream, TJvSimpleXml* Document) override;
  void SaveToStream(TStream& Stream, const std::string& Indent, TJvSimpleXml* Document) override;
};

class TJvSimpleXmlElemHeader : public TJvSimpleXmlElem {
public:
  // A declaration with the defaults: version "1.0", encoding "iso-8859-1", not standalone.
  TJvSimpleXmlElemHeader();
  void LoadFromStream(TStream& Stream, TJvSimpleXml* Document) override;
  void SaveToStream(TStream& Stream, const std::string& Indent, TJvSimpleXml* Document) override;

  bool Standalone = false;
  std::string Encoding;
  std::string Version;
};

class TJvSimpleXmlElemDocType : public TJvSimpleXmlElem {
public:
  using TJvSimpleXmlElem::TJvSimpleXmlElem;
  void LoadFromStream(TStream& Stream, TJvSimpleXml* Document) override;
  void SaveToStream(TStream& Stream, const std::string& Indent, TJvSimpleXml* Document) override;
};

class TJvSimpleXmlElemSheet : public TJvSimpleXmlElem {
public:
  using TJvSimpleXmlElem::TJvSimpleXmlElem;
  void LoadFromStream(TStream& Stream, TJvSimpleXml* Document) override;
  void SaveToStream(TStream& Stream, const std::string& Indent, TJvSimpleXml* Document) override;
};

// ---------------------------------------------------------------- child list

class TJvSimpleXmlElems {
public:
  explicit TJvSimpleXmlElems(TJvSimpleXmlElem* AParent) : FParent(AParent) {}
  TJvSimpleXmlElems(const TJvSimpleXmlElems&) = delete;
  TJvSimpleXmlElems& operator=(const TJvSimpleXmlElems&) = delete;
  virtual ~TJvSimpleXmlElems();

  void CreateList();
  int Count() const;
  // None at or past Count or without a list; a negative index raises the list's index error.
  TJvSimpleXmlElem* Item(int Index) const;
  virtual void Clear();
  void Rename(TJvSimpleXmlElem* Node, const std::string& NewName);
  // Appends a completely read child under its current name; the list takes ownership.
  void Append(TJvSimpleXmlElem* Child);

  // Reads children up to the end tag that closes the list; gives that end tag's name,
  // or "" when the input ended first.
  std::string LoadFromStream(TStream& Stream, TJvSimpleXml* Document);
  void SaveToStream(TStream& Stream, const std::string& Indent, TJvSimpleXml* Document);

  TJvSimpleXmlElem* Parent() const { return FParent; }

  std::unique_ptr<THashedStringlist<TJvSimpleXmlElem>> List;

private:
  TJvSimpleXmlElem* FParent;
};

// ---------------------------------------------------------------- prolog

class TJvSimpleXmlElemsProlog {
public:
  TJvSimpleXmlElemsProlog();
  TJvSimpleXmlElemsProlog(const TJvSimpleXmlElemsProlog&) = delete;
  TJvSimpleXmlElemsProlog& operator=(const TJvSimpleXmlElemsProlog&) = delete;
  ~TJvSimpleXmlElemsProlog();

  void Clear();
  int Count() const { return List->Count(); }
  // Raises the list's index error outside 0..Count-1.
  TJvSimpleXmlElem* Item(int Index) const { return List->Objects(Index); }
  void Append(TJvSimpleXmlElem* Node);

  // Reads the prolog; leaves the stream on the "<" of the root element (or at the end).
  void LoadFromStream(TStream& Stream, TJvSimpleXml* Document);
  void SaveToStream(TStream& Stream, TJvSimpleXml* Document);

  std::unique_ptr<THashedStringlist<TJvSimpleXmlElem>> List;
};

// ---------------------------------------------------------------- document

using TJvOnSimpleXmlParsed = std::function<void(TJvSimpleXml* Sender, const std::string& Name)>;
using TJvOnValueParsed =
    std::function<void(TJvSimpleXml* Sender, const std::string& Name, const std::string& Value)>;
using TJvOnSimpleProgress =
    std::function<void(TJvSimpleXml* Sender, std::int64_t Position, std::int64_t Total)>;

class TJvSimpleXml : public TComponent {
public:
  explicit TJvSimpleXml(TComponent* AOwner = nullptr);
  ~TJvSimpleXml() override;

  void LoadFromFile(const std::string& AFileName);
  void LoadFromStream(TStream& Stream);
  void SaveToFile(const std::string& AFileName);
  void SaveToStream(TStream& Stream);

  const std::string& FileName() const { return FFileName; }
  // Assigning the file name loads the file at once.
  void SetFileName(const std::string& Value);
  bool EncodeDecode() const { return FEncodeDecode; }
  void SetEncodeDecode(bool Value);

  TJvSimpleXmlElemClassic& Root() { return *FRoot; }
  TJvSimpleXmlElemsProlog& Prolog() { return *FProlog; }

  void DoLoadProgress(std::int64_t Position, std::int64_t Total);
  void DoTagParsed(const std::string& Name);
  void DoValueParsed(const std::string& Name, const std::string& Value);
  void DoSaveProgress();

  TJvOnSimpleXmlParsed OnTagParsed;
  TJvOnValueParsed OnValueParsed;
  TJvOnSimpleProgress OnLoadProgress;
  TJvOnSimpleProgress OnSaveProgress;
  int SaveTotal = 0;
  int SavePosition = 0;

private:
  std::string FFileName;
  std::unique_ptr<TJvSimpleXmlElemClassic> FRoot;
  std::unique_ptr<TJvSimpleXmlElemsProlog> FProlog;
  bool FEncodeDecode = false;
};

// Deepest element nesting a load accepts (the root is level 1); deeper input fails the
// load instead of exhausting the stack.
inline constexpr int MaxElementDepth = 1000;
