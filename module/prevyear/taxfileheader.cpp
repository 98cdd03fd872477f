#include "module/prevyear/taxfileheader.h"

#include "base/numfmt.h"
#include "module/prevyear/partnershipincome.h"
#include "module/prevyear/taxfileerrors.h"
#include "module/prevyear/valuekinds.h"

namespace {

constexpr char kStatementItemLine[] = "[StatementItem]";
constexpr char kPartnerLine[] = "[Partner]";
constexpr int kStatementItemNumbers = 11;

}  // namespace

TTaxFileHeader ReadTaxFileHeader(TTaxFileReader& F) {
  TTaxFileHeader header;
  F.BeginItem("the file's header");
  header.Title = ReadText(F);
  if (header.Title != kTaxDocumentTitle) throw EInvalidFiscora2002File(F.Path(), F.LastLine());
  const std::string versionText = ReadText(F);
  if (!TextToFloatSep(versionText, header.Version, '.')) header.Version = 0;
  if (!(header.Version >= kOldestTaxFileVersion)) throw EInvalidFiscoraVersion(F.Path(), F.LastLine(), versionText);
  header.HeaderText = ReadText(F);
  return header;
}

bool ScanShortPartnerRecords(const TTaxFileReader& F) {
  TTaxFileReader scan = F;
  while (!scan.Eof()) {
    if (scan.ReadLine() != kStatementItemLine) continue;
    for (;;) {
      // Tokens, not numbers: the pass only finds lines and refuses nothing.
      for (int i = 0; i < kStatementItemNumbers; ++i) scan.ReadToken();
      const std::string next = scan.ReadLine();
      if (next == kPartnerLine) return true;
      if (next == kStatementItemLine) continue;
      // The partnership's list of interest paid net follows its partners:
      // after the last partner's statement items, a short record has the
      // list's count and its first item's title, a full one its further
      // numbers.
      TTaxFileReader afterNext = scan;
      if (afterNext.ReadLine() == kPInterestNetTitle) return true;
      break;
    }
  }
  return false;
}
