#include "xml/SimpleXML.h"

TJvEncodeRoutine EncodeHook = nullptr;
TJvDecodeRoutine DecodeHook = nullptr;

// ---------------------------------------------------------------- TJvSimpleXmlElemsProlog

TJvSimpleXmlElemsProlog::TJvSimpleXmlElemsProlog()
    : List(std::make_unique<THashedStringlist<TJvSimpleXmlElem>>()) {}

TJvSimpleXmlElemsProlog::~TJvSimpleXmlElemsProlog() { Clear(); }

void TJvSimpleXmlElemsProlog::Clear() {
  while (List->Count() > 0) {
    delete List->Objects(0);
    List->Delete(0);
  }
}

void TJvSimpleXmlElemsProlog::Append(TJvSimpleXmlElem* Node) { List->Add(Node->Name(), Node); }

// ---------------------------------------------------------------- TJvSimpleXml

TJvSimpleXml::TJvSimpleXml(TComponent* AOwner)
    : TComponent(AOwner), FRoot(std::make_unique<TJvSimpleXmlElemClassic>(nullptr)),
      FProlog(std::make_unique<TJvSimpleXmlElemsProlog>()) {
  SetEncodeDecode(true);
}

TJvSimpleXml::~TJvSimpleXml() {
  FRoot.reset();
  FProlog.reset();
}

void TJvSimpleXml::SetFileName(const std::string& Value) {
  FFileName = Value;
  LoadFromFile(Value);
}

void TJvSimpleXml::SetEncodeDecode(bool Value) {
  if (Value == FEncodeDecode)
    return;
  EncodeHook = Value ? EntityEncode : PlainEncode;
  DecodeHook = Value ? EntityDecode : PlainDecode;
  FEncodeDecode = Value;
}

void TJvSimpleXml::DoLoadProgress(std::int64_t Position, std::int64_t Total) {
  if (OnLoadProgress)
    OnLoadProgress(this, Position, Total);
}

void TJvSimpleXml::DoTagParsed(const std::string& Name) {
  if (OnTagParsed)
    OnTagParsed(this, Name);
}

void TJvSimpleXml::DoValueParsed(const std::string& Name, const std::string& Value) {
  if (OnValueParsed)
    OnValueParsed(this, Name, Value);
}

void TJvSimpleXml::DoSaveProgress() {
  if (!OnSaveProgress)
    return;
  ++SavePosition;
  OnSaveProgress(this, SavePosition, SaveTotal);
}
