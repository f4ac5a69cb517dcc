#include "xml/XmlDocument.h"

namespace tagcarry {

TEncodeRoutine EncodeHook = nullptr;
TDecodeRoutine DecodeHook = nullptr;

// ---------------------------------------------------------------- TXmlDocument

TXmlDocument::TXmlDocument(TComponent* AOwner)
    : TComponent(AOwner), FRoot(std::make_unique<TXmlElemClassic>(nullptr)),
      FProlog(std::make_unique<TXmlElemsProlog>()) {
  SetEncodeDecode(true);
}

TXmlDocument::~TXmlDocument() = default;

void TXmlDocument::SetFileName(const std::string& Value) {
  FFileName = Value;
  LoadFromFile(Value);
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

void TXmlDocument::DoTagParsed(const std::string& Name) {
  if (OnTagParsed)
    OnTagParsed(this, Name);
}

void TXmlDocument::DoValueParsed(const std::string& Name, const std::string& Value) {
  if (OnValueParsed)
    OnValueParsed(this, Name, Value);
}

void TXmlDocument::DoSaveProgress() {
  if (!OnSaveProgress)
    return;
  ++SavePosition;
  OnSaveProgress(this, SavePosition, SaveTotal);
}

} // namespace tagcarry
