#include "module/prevyear/taxfileheader.h"

#include "base/numfmt.h"
#include "module/prevyear/taxfileerrors.h"
#include "module/prevyear/valuekinds.h"

namespace {

constexpr char kStatementItemLine[] = "[StatementItem]";
constexpr char kPartnerLine[] = "[Partner]";
constexpr int kStatementItemNumbers = 11;

}  // namespace

TTaxFileHeader ReadTaxFileHeader(TTaxFileReader& F) {
  TTaxFileHeader header;
  header.Title = ReadText(F);
  if (header.Title != kTaxDocumentTitle) throw EInvalidFiscora2002File();
  const std::string versionText = ReadText(F);
  if (!TextToFloatSep(versionText, header.Version, '.')) header.Version = 0;
  if (!(header.Version >= kOldestTaxFileVersion)) throw EInvalidFiscoraVersion(versionText);
  header.HeaderText = ReadText(F);
  return header;
}

bool ScanShortPartnerRecords(const TTaxFileReader& F) {
  TTaxFileReader scan = F;
  while (!scan.Eof()) {
    if (scan.ReadLine() != kStatementItemLine) continue;
    for (;;) {
      for (int i = 0; i < kStatementItemNumbers; ++i) ReadNumber(scan);
      const std::string next = scan.ReadLine();
      if (next == kPartnerLine) return true;
      if (next != kStatementItemLine) break;
    }
  }
  return false;
}
