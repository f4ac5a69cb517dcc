#include "carryover/PairWorkflow.h"

#include "carryover/KeepLayout.h"
#include "platform/FileSystem.h"

namespace tagcarry {

namespace {

// The key the merge looks an element up with: the first "Tag" of its own list.
const std::string* KeyOf(const TXmlElem& Element) {
  const TXmlElem* parent = Element.Parent();
  const TXmlElems* list = parent ? parent->ItemsIfAny() : nullptr;
  for (int i = 0; list && i < list->Count(); ++i)
    if (list->Item(i)->Name() == "Tag")
      return &list->Item(i)->Value;
  return nullptr;
}

} // namespace

void TLoadedFile::Load(TXmlDocument& Document, const std::string& Path, const std::string& Language,
                       bool KeepSpans) {
  TMemoryStream stream;
  stream.LoadFromFile(Path);
  FBytes = stream.ToString();
  LoadFrom(Document, stream, Language, KeepSpans);
}

void TLoadedFile::LoadBytes(TXmlDocument& Document, std::string Bytes, const std::string& Language,
                            bool KeepSpans) {
  TMemoryStream stream;
  stream.WriteString(Bytes);
  stream.Seek(0);
  FBytes = std::move(Bytes);
  LoadFrom(Document, stream, Language, KeepSpans);
}

void TLoadedFile::LoadFrom(TXmlDocument& Document, TMemoryStream& Stream,
                           const std::string& Language, bool KeepSpans) {
  Elements.clear();
  Index.clear();
  if (KeepSpans)
    Document.OnElementSpan = [this, &Language](TXmlDocument*, TXmlElemClassic& Element,
                                               const TXmlElemSpan& Span) {
      if (Element.Name() == Language) {
        Index.emplace(&Element, Elements.size());
        Elements.emplace_back(&Element, Span);
      }
    };
  try {
    Document.LoadFromStream(Stream);
  } catch (...) {
    Document.OnElementSpan = nullptr;
    throw;
  }
  Document.OnElementSpan = nullptr;
}

std::optional<std::string_view> TLoadedFile::ContentOf(const TXmlElem& Element) const {
  const auto found = Index.find(&Element);
  if (found == Index.end())
    return std::nullopt;
  const TXmlElemSpan& span = Elements[found->second].second;
  return std::string_view(FBytes).substr(
      static_cast<std::size_t>(span.ContentBegin),
      static_cast<std::size_t>(span.ContentEnd - span.ContentBegin));
}

void TPairWorkflow::LoadNew(TXmlDocument& Document, const std::string& Path) {
  NewFile.Load(Document, Path, Options.Names.Text, Options.KeepLayout);
}

void TPairWorkflow::LoadOld(TXmlDocument& Document, const std::string& Path) {
  OldFile.Load(Document, Path, Options.Names.Text, Options.KeepLayout);
}

void TPairWorkflow::LoadBytes(TXmlDocument& New, std::string NewBytes, TXmlDocument& Old,
                              std::string OldBytes) {
  NewFile.LoadBytes(New, std::move(NewBytes), Options.Names.Text, Options.KeepLayout);
  OldFile.LoadBytes(Old, std::move(OldBytes), Options.Names.Text, Options.KeepLayout);
}

void TPairWorkflow::BeforeMerge(TXmlDocument& New, TXmlDocument& Old) {
  OldRecords.Records = SurveyRecords(Old.Root().Items(), Options.Names);
  if (Options.ReportRows) {
    OldRecords.Charset = CharsetOf(OldFile);
    NewRecords = {SurveyRecords(New.Root().Items(), Options.Names), CharsetOf(NewFile)};
  }
  for (const auto& [element, span] : NewFile.Elements)
    TextsBefore.push_back(element->Value);
  for (const TTreeRecord& record : OldRecords.Records)
    if (record.Text)
      FirstOldText.try_emplace(record.Key, record.Text);
}

void TPairWorkflow::AppendRows(const std::string& File, std::vector<TRecordRow>& Rows) const {
  AppendPairRows(File, NewRecords, OldRecords, Rows);
}

void TPairWorkflow::SaveKeptLayout(const std::string& Path) const {
  const std::string bytes = KeptLayout();
  // Like a document's save: a file already there is truncated and rewritten in place.
  const bool inPlace = KindAt(Path, true) == TFileKind::RegularFile;
  TFileStream file(Path, inPlace ? TFileMode::OpenWrite : TFileMode::Create);
  if (inPlace)
    file.SetSize(0);
  file.WriteString(bytes);
  file.Close();
}

std::string TPairWorkflow::KeptLayout() const {
  std::vector<TTextSplice> splices;
  for (std::size_t i = 0; i < NewFile.Elements.size(); ++i) {
    const auto& [element, span] = NewFile.Elements[i];
    // An element with children is written with them, not with its value.
    if (element->ChildCount() > 0 || element->Value == TextsBefore[i])
      continue;
    splices.push_back({span, ContentFor(*element)});
  }
  return SplicedBytes(NewFile.Bytes(), std::move(splices));
}

TCharset TPairWorkflow::CharsetOf(const TLoadedFile& File) const {
  return Options.ReportCharset ? *Options.ReportCharset : GuessCharset(File.Bytes());
}

// The old record's own bytes for the key when they read as the carried text.
std::string TPairWorkflow::ContentFor(const TXmlElem& Element) const {
  const std::string* key = KeyOf(Element);
  const auto old = key ? FirstOldText.find(*key) : FirstOldText.end();
  const std::optional<std::string_view> bytes =
      old == FirstOldText.end() ? std::nullopt : OldFile.ContentOf(*old->second);
  return CarriedContent(bytes.value_or(std::string_view()), Element.Value);
}

} // namespace tagcarry
