/*
 * Carries one file pair through the steps around the merge. Loading notes where the
 * carried-language elements lie, TakeOld copies what is needed of the old file, and BeforeMerge
 * records the new texts; rows and spliced bytes are then worked out by setting the merged tree
 * against those records. Spans are kept for the kept layout alone, so without it the loops over
 * Elements do nothing. The new document must live until rows and layout are done, since both
 * follow pointers into it.
 */
#include "carryover/PairWorkflow.h"

#include "carryover/KeepLayout.h"

namespace tagcarry {

namespace {

// The key the merge looks an element up with: the first "Tag" of its own list.
const TXmlString* KeyOf(const TXmlElem& Element) {
  // Null when the element has no parent or no "Tag" stands beside it; the callers then do without
  // the old file's bytes.
  const TXmlElem* parent = Element.Parent();
  const TXmlElems* list = parent ? parent->ItemsIfAny() : nullptr;
  for (int i = 0; list && i < list->Count(); ++i)
    if (list->Item(i)->Name() == "Tag")
      return &list->Item(i)->Value;
  return nullptr;
}

} // namespace

void TLoadedFile::Load(TXmlDocument& Document, const TReader& Read, const std::string& Language,
                       bool KeepSpans) {
  Elements.clear();
  Stream.Clear();
  // The hook refers to this object and to Language, so it is taken off the document after success
  // and failure alike. Left on, a later load of the document would call into things that may be
  // gone.
  if (KeepSpans)
    Document.OnElementSpan = [this, &Language](TXmlDocument*, TXmlElemClassic& Element,
                                               const TXmlElemSpan& Span) {
      if (Element.Name() == Language)
        Elements.emplace_back(&Element, Span);
    };
  try {
    Read(Stream);
  } catch (...) {
    Document.OnElementSpan = nullptr;
    throw;
  }
  Document.OnElementSpan = nullptr;
}

void TLoadedFile::Release() {
  Stream.Clear();
  Elements.clear();
}

std::string_view TLoadedFile::Bytes() const {
  return {Stream.Memory() ? Stream.Memory() : "", static_cast<std::size_t>(Stream.Size())};
}

std::string_view TLoadedFile::ContentOf(const TXmlElemSpan& Span) const {
  // ContentBegin 10 and ContentEnd 14 give the 4 bytes from offset 10. The result is a view into
  // Stream, no longer valid once Release or another Load clears it.
  return Bytes().substr(static_cast<std::size_t>(Span.ContentBegin),
                        static_cast<std::size_t>(Span.ContentEnd - Span.ContentBegin));
}

void TPairWorkflow::Load(TLoadedFile& File, TXmlDocument& Document, const TReader& Read) {
  if (Plain())
    Read(nullptr);
  else
    File.Load(
        Document, [&](TMemoryStream& Bytes) { Read(&Bytes); }, Options.Names.Text,
        Options.KeepLayout);
}

void TPairWorkflow::LoadOld(TXmlDocument& Document, const TReader& Read) {
  Load(OldFile, Document, Read);
}

void TPairWorkflow::TakeOld(TXmlDocument& Document) {
  if (Options.ReportRows)
    OldRecords = {SurveyRecords(Document.Root().Items(), Options.Names), CharsetOf(OldFile)};
  // Each key's first old text, in document order, as the old-text table takes it.
  for (const auto& [element, span] : OldFile.Elements)
    if (const TXmlString* key = KeyOf(*element))
      OldContent.try_emplace(key->str(), OldFile.ContentOf(span));
  // Comes last: the charset is judged from the bytes and ContentOf gives views into them, while
  // OldContent holds copies that outlast both bytes and document.
  OldFile.Release();
}

void TPairWorkflow::LoadNew(TXmlDocument& Document, const TReader& Read) {
  Load(NewFile, Document, Read);
}

void TPairWorkflow::BeforeMerge(TXmlDocument& Document) {
  if (Options.ReportRows)
    NewRecords = {SurveyRecords(Document.Root().Items(), Options.Names), CharsetOf(NewFile)};
  // TextsBefore[i] belongs to Elements[i], and KeptLayout tells a changed element by that pairing.
  // The copies have to be taken before the merge, or no element would look changed.
  TextsBefore.reserve(NewFile.Elements.size());
  for (const auto& [element, span] : NewFile.Elements)
    TextsBefore.push_back(element->Value.str());
}

void TPairWorkflow::AppendRows(const std::string& File, std::vector<TRecordRow>& Rows) const {
  // Rows may already hold rows of other pairs. The row of new record i is at first + i, which
  // holds because the rows of new records are appended ahead of the gone ones, one per record and
  // in order.
  const std::size_t first = Rows.size();
  AppendPairRows(File, NewRecords, OldRecords, Rows);
  if (Borrowed.empty())
    return;
  // A record whose key only another old file has: carried from there when its text changed,
  // judged as the pair's own old keys are otherwise.
  for (std::size_t i = 0; i < NewRecords.Records.size(); ++i) {
    const auto from = Borrowed.find(NewRecords.Records[i].Key);
    TRecordRow& row = Rows[first + i];
    if (from == Borrowed.end() || row.Status != TRecordStatus::New)
      continue;
    // With "Open" in the new file and "Öffnen" after the merge, the row becomes Carried, and the
    // result stands in as the old text because the pair's own old file has none for this key.
    if (row.ResultText != row.NewText) {
      row.Status = TRecordStatus::Carried;
      row.CarriedFrom = from->second;
      row.OldText = row.ResultText;
    } else {
      row.Status = row.ResultText.empty() || row.ResultText == row.NewSource
                       ? TRecordStatus::Untranslated
                       : TRecordStatus::Same;
    }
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
  // A key borrowed from another old file may have no entry in OldContent; CarriedContent then gets
  // an empty view beside the element's value.
  const TXmlString* key = KeyOf(Element);
  const auto old = key ? OldContent.find(key->str()) : OldContent.end();
  return CarriedContent(old == OldContent.end() ? std::string_view() : old->second,
                        Element.Value.str());
}

TPairWorkflow::TReader BytesReader(TXmlDocument& Document, std::string_view Bytes) {
  // The reader holds a reference to Document and a view of Bytes, so both must outlive it.
  return [&Document, Bytes](TMemoryStream* Keep) {
    TMemoryStream read;
    TMemoryStream& stream = Keep ? *Keep : read;
    stream.Write(Bytes.data(), static_cast<std::int64_t>(Bytes.size()));
    stream.Seek(0);
    Document.LoadFromStream(stream);
  };
}

} // namespace tagcarry
