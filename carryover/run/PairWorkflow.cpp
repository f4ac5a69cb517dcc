#include "carryover/run/PairWorkflow.h"

#include "carryover/carry/KeepLayout.h"
#include "carryover/carry/OldTable.h"
#include "carryover/carry/RecordWalk.h"

namespace tagcarry {

namespace {

// The key the merge looks an element up with: the first "Tag" of its own list.
const TXmlString* KeyOf(const TXmlElem& Element) {
  const TXmlElem* parent = Element.Parent();
  const TXmlElems* list = parent ? parent->ItemsIfAny() : nullptr;
  for (int i = 0; list && i < list->Count(); ++i)
    if (list->Item(i)->Name() == "Tag")
      return &list->Item(i)->Value;
  return nullptr;
}

bool IsWordPart(std::string_view Name) {
  return Name == "Text" || Name == WordForms[0] || Name == WordForms[1];
}

// Where an element's content is kept among the old texts: its record's key and what the
// element holds ("Text" for the text, else the word form); none for an element the merge
// never changes.
std::optional<std::string> ContentKey(const TXmlElem& Element, const std::string& Language) {
  const bool plain = Element.Name() == Language;
  const TXmlElem* language = plain ? &Element : Element.Parent();
  if (!language || language->Name() != Language || (!plain && !IsWordPart(Element.Name())))
    return std::nullopt;
  const TXmlString* key = KeyOf(*language);
  if (!key)
    return std::nullopt;
  return key->str() + '\0' + (plain ? std::string("Text") : Element.Name().str());
}

} // namespace

void TLoadedFile::Load(TXmlDocument& Document, const TReader& Read, const std::string& Language,
                       bool KeepSpans) {
  Release();
  if (KeepSpans)
    Document.OnElementSpan = [this, &Language](TXmlDocument*, TXmlElemClassic& Element,
                                               const TXmlElemSpan& Span) {
      if (Element.Name() == Language || IsWordPart(Element.Name()))
        Elements.emplace_back(&Element, Span);
    };
  try {
    Read();
  } catch (...) {
    Document.OnElementSpan = nullptr;
    throw;
  }
  Document.OnElementSpan = nullptr;
  Input = Document.LoadedInput();
}

void TLoadedFile::Release() {
  Input = {};
  Elements.clear();
}

std::string_view TLoadedFile::ContentOf(const TXmlElemSpan& Span) const {
  return Bytes().substr(static_cast<std::size_t>(Span.ContentBegin),
                        static_cast<std::size_t>(Span.ContentEnd - Span.ContentBegin));
}

void TPairWorkflow::Load(TLoadedFile& File, TXmlDocument& Document, const TReader& Read) {
  File.Load(Document, Read, Options.Names.Text, Options.KeepLayout);
}

void TPairWorkflow::LoadOld(TXmlDocument& Document, const TReader& Read) {
  Load(OldFile, Document, Read);
}

void TPairWorkflow::BuildTable(TOldTable& Table, TXmlDocument& Document) const {
  const TFileCharset charset(OldFile.Bytes());
  Table.SetSource(Options.Names.Source, &charset, Options.Report);
  // The old document goes after TakeOld, before the merge asks the table.
  Table.BuildOldTable(Document.Root().Items(), TOldTextHolding::Copies);
  Table.SetSource(Options.Names.Source);
}

void TPairWorkflow::TakeOld(TXmlDocument&) {
  if (Options.Report)
    OldCharset = CharsetOf(OldFile);
  // Each key's first old text, in document order, as the old-text table takes it.
  for (const auto& [element, span] : OldFile.Elements)
    if (element->ChildCount() == 0)
      if (const auto key = ContentKey(*element, Options.Names.Text))
        OldContent.try_emplace(*key, OldFile.ContentOf(span));
  OldFile.Release();
}

void TPairWorkflow::LoadNew(TXmlDocument& Document, const TReader& Read) {
  Load(NewFile, Document, Read);
}

void TPairWorkflow::BeforeMerge(TXmlDocument& Document) {
  if (Options.Report)
    NewRecords = SurveyRecords(Document.Root().Items(), Options.Names);
  TextsBefore.reserve(NewFile.Elements.size());
  for (const auto& [element, span] : NewFile.Elements)
    TextsBefore.push_back(element->Value.str());
}

std::int32_t TPairWorkflow::Merge(TOldTable& Table, TXmlDocument& Document) {
  Context.Source = Options.Names.Source;
  Context.NewCharset = TFileCharset(NewFile.Bytes());
  Context.OldCharset = Options.OldCharset;
  Context.Marks = Options.Report ? &Marks : nullptr;
  return MergeOldTexts(Table, Document.Root().Items(), Context);
}

void TPairWorkflow::AppendRows(const std::string& File, const TOldTable& Table,
                               std::vector<TRecordRow>& Rows) const {
  const std::size_t first = Rows.size();
  AppendPairRows(File, {NewRecords, CharsetOf(NewFile), Table, OldCharset, Marks}, Rows);
  // A text carried from another old file names that file.
  for (std::size_t i = 0; i < NewRecords.size() && !Borrowed.empty(); ++i) {
    const auto from = Borrowed.find(NewRecords[i].Key);
    if (TRecordRow& row = Rows[first + i];
        from != Borrowed.end() && row.Status == TRecordStatus::Carried)
      row.CarriedFrom = from->second;
  }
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
  return ReportCharsetOf(Options, File.Bytes());
}

TCharset ReportCharsetOf(const TRunOptions& Options, std::string_view FileBytes) {
  return Options.ReportCharset ? *Options.ReportCharset
                               : GuessCharset(FileBytes, Options.Names.Text);
}

// The old record's own bytes for the key when they read as the carried text.
std::string TPairWorkflow::ContentFor(const TXmlElem& Element) const {
  const auto key = ContentKey(Element, Options.Names.Text);
  const auto old = key ? OldContent.find(*key) : OldContent.end();
  return CarriedContent(old == OldContent.end() ? std::string_view() : old->second,
                        Element.Value.str());
}

TPairWorkflow::TReader BytesReader(TXmlDocument& Document, std::string_view Bytes) {
  return [&Document, Bytes] {
    TMemoryStream stream;
    stream.Write(Bytes.data(), static_cast<std::int64_t>(Bytes.size()));
    stream.Seek(0);
    Document.LoadFromMemory(stream);
  };
}

} // namespace tagcarry
