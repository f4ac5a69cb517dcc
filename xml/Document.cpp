#include "xml/XmlDocument.h"
#include "xml/detail/WriterSupport.h"

namespace tagcarry {

TEncodeRoutine EncodeHook = nullptr;
TDecodeRoutine DecodeHook = nullptr;

TEncodeRoutine CurrentEncoding() {
  return EncodeHook ? EncodeHook : EntityEncode;
}

void AppendEscaped(std::string_view Text, std::string& Dest) {
  CurrentEncoding()(Text, Dest);
}

// ---------------------------------------------------------------- TXmlDocument

TXmlDocument::TXmlDocument(TComponent* AOwner)
    : TComponent(AOwner), FArena(this), FRoot(std::make_unique<TXmlElemClassic>(nullptr, FArena)),
      FProlog(std::make_unique<TXmlElemsProlog>(FArena)) {
  SetEncodeDecode(true);
}

TXmlDocument::~TXmlDocument() = default;

void TXmlDocument::ReleaseTree() {
  FRoot->Clear();
  FProlog->Clear();
  TXmlElemClassic& root = *FRoot;
  const std::string name(root.Name()), value(root.Value), nameSpace(root.NameSpace);
  const bool hadItems = root.ItemsIfAny(), hadProps = root.PropsIfAny();
  // The root node is the document's own and stays; it keeps its strings and its (empty)
  // lists, made again in the released arena.
  root.ForgetArena();
  FArena.Release();
  FRoot->SetName(name);
  FRoot->Value = value;
  FRoot->NameSpace = nameSpace;
  if (hadItems)
    FRoot->Items();
  if (hadProps)
    FRoot->Props();
}

void TXmlDocument::SetEncodeDecode(bool Value) {
  if (Value == FEncodeDecode)
    return;
  const TEncodeRoutine encode = Value ? EntityEncode : PlainEncode;
  const TDecodeRoutine decode = Value ? EntityDecode : PlainDecode;
  // The hooks are only written when they change: documents created on several threads at
  // once then only read them, once the first document has installed them.
  if (EncodeHook != encode)
    EncodeHook = encode;
  if (DecodeHook != decode)
    DecodeHook = decode;
  FEncodeDecode = Value;
}

void TXmlDocument::DoLoadProgress(std::int64_t Position, std::int64_t Total) {
  if (OnLoadProgress)
    OnLoadProgress(this, Position, Total);
}

void TXmlDocument::DoTagParsed(std::string_view Name) {
  if (OnTagParsed)
    OnTagParsed(this, std::string(Name));
}

void TXmlDocument::DoValueParsed(std::string_view Name, std::string_view Value) {
  if (OnValueParsed)
    OnValueParsed(this, std::string(Name), std::string(Value));
}

void TXmlDocument::DoSaveProgress() {
  if (!OnSaveProgress)
    return;
  ++SavePosition;
  OnSaveProgress(this, SavePosition, SaveTotal);
}

} // namespace tagcarry
