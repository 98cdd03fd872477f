/*
 * Reads a return file into the document's sections, handing one reader and the file's version from
 * section to section. Both open methods end in ReadTaxDocument, which runs ReadSections and then
 * takes the reader's value lines and warnings into the document. Each section starts where the one
 * before it left the reader, so the calls cannot be reordered.
 */
#include "module/prevyear/taxdocument.h"

#include "module/prevyear/taxfileerrors.h"
#include "module/prevyear/taxfileheader.h"
#include "module/prevyear/valuekinds.h"

TTaxDocument::TTaxDocument() { Clear(); }

TTaxDocument::~TTaxDocument() = default;

void TTaxDocument::Clear() {
  Title = kTaxDocumentTitle;
  Notes.Clear();
}

bool TTaxDocument::ReadTaxDocument(TTaxFileReader& F, bool HeaderOnly) {
  try {
    const bool read = ReadSections(F, HeaderOnly);
    valueLines_ = F.TakeValueLines();
    warnings_ = F.TakeWarnings();
    return read;
  } catch (const ETaxFileError&) {
    // Already located. The handler below would catch it too, as an Exception, and put path and
    // line in front a second time.
    throw;
  } catch (const Exception& e) {
    // The records name their own errors' places; this is the last resort.
    throw ETaxFileError(F.Path(), F.LastLine(), "", e.what());
  }
}

bool TTaxDocument::ReadSections(TTaxFileReader& F, bool HeaderOnly) {
  const TTaxFileHeader header = ReadTaxFileHeader(F);
  Title = header.Title;
  HeaderText = header.HeaderText;
  const double version = header.Version;
  PersonalDetails.Read(F, version);
  if (HeaderOnly) return true;
  Income.Read(F, version);
  Outgoings.Read(F, version);
  Allowances.Read(F, version);
  CapitalGains.Read(F, version);
  OtherInformation.Read(F, version);
  if (F.PartnershipStatementPresent) Partnership.Read(F, version);
  ReadClosingNotes(F, version);
  return true;
}

// The notes end the file: ones cut short by its end hold every line there
// is, and that is told rather than refused, as nothing after them is lost.
void TTaxDocument::ReadClosingNotes(TTaxFileReader& F, double version) {
  F.BeginItem("the notes at the end of the file");
  ReadNotes(F, Notes, version);
  if (F.PastEnd()) {
    F.Warn(F.LineCount(), "the file ends here, without the end mark of its notes; the notes were read to its end");
  }
}

void TTaxDocument::OpenTaxDocument(const std::filesystem::path& fileName) {
  FileName = fileName;
  TTaxFileReader F = TTaxFileReader::OpenFile(fileName);
  // Has to come before the read: it scans on from F's position, and the flag must be set by the
  // time partner records are read.
  F.ShortPartnerRecords = ScanShortPartnerRecords(F);
  ReadTaxDocument(F, false);
}

void TTaxDocument::OpenTaxDocumentHeader(const std::filesystem::path& fileName) {
  FileName = fileName;
  TTaxFileReader F = TTaxFileReader::OpenFile(fileName);
  ReadTaxDocument(F, true);
}

std::int64_t TTaxDocument::LineOf(const void* field) const {
  // The keys are addresses of fields, so an answer holds only while the field stays where it was
  // read.
  const auto found = valueLines_.find(field);
  return found == valueLines_.end() ? 0 : found->second;
}
