#include "module/calc/capitalgainspages.h"

#include <string>

#include "module/calc/additionalinfo.h"
#include "module/calc/additionalinfopages.h"
#include "module/calc/calculation.h"
#include "module/calc/capitalgainsfields.h"
#include "module/calc/copyaccess.h"
#include "module/calc/disposalrouting.h"
#include "module/calc/returnforms.h"
#include "module/datamodel/multiform.h"
#include "module/datamodel/singlegroup.h"
#include "module/datamodel/tablegroup.h"

namespace {
namespace calc_capitalgainspages {

// The texts of each further-information table that count as details.
constexpr std::int32_t kUnquotedSharesTexts = 3;
constexpr std::int32_t kLandAndPropertyTexts = 8;
constexpr std::int32_t kOtherAssetsTexts = 3;

// Without content in the table no row is a disposal; a row worked out
// before is then taken off the pages, so no figure of it stays.
void RouteDisposals(TDisposalRouting& routing, bool content) {
  TExpandingGroup& master = *routing.Calc.Forms.SA108MasterTable;
  const bool pageCG1 = content && UsesPageCG1(routing.Calc);
  for (std::int32_t i = 0; i < master.GetRowCount(); ++i) {
    TSingleGroup& disposal = *master.GetRow(i);
    if (!content || HoldsNoDisposal(disposal)) {
      WithdrawDisposal(routing.Calc, disposal);
    } else if (pageCG1) {
      RouteToPageCG1(routing, disposal);
    } else {
      RouteToPagesCG2(routing, disposal);
    }
  }
}

// The collected lines and the user's own text of each copy, cut onto the
// copies of SA108Page7.
void PlaceAdditionalInformation(TMultiSingle& pages, std::string text) {
  for (std::int32_t copy = 0; copy < pages.GetCopyCount(); ++copy) {
    text += PageCopy(pages, copy).GetText(additionalinfo::kOwnText);
  }
  const TAdditionalInfoFieldFitter fitter;
  PlaceAdditionalInfo(pages, additionalinfo::kText, text, fitter);
}

// A working sheet no disposal links to goes, with the other copies of its
// family (its expenses).
void DeleteUnlinkedWorkingSheets(TMultiSingle& sheets) {
  for (std::int32_t copy = sheets.GetCopyCount() - 1; copy >= 0; --copy) {
    if (PageCopy(sheets, copy).GetLinkCount() == 0) sheets.DeleteFamilyCopy(copy);
  }
}

bool RowHasEntries(TSingleGroup& row, std::int32_t textColumns) {
  if (row.GetChoice(further::kDetailsSubmitted) == 1) return true;
  for (std::int32_t text = 0; text < textColumns; ++text) {
    if (!row.GetText(text).empty()) return true;
  }
  return false;
}

}  // namespace calc_capitalgainspages
}  // namespace

bool MasterTableHasContent(TExpandingGroup& master) {
  const std::int32_t rows = master.GetRowCount();
  return rows > 1 || (rows == 1 && !master.GetRow(0)->GetText(disposal::kDescription).empty());
}

Amount KeptApartTotal(TExpandingGroup& master) {
  if (!MasterTableHasContent(master)) return 0;
  Amount total = 0;
  for (std::int32_t i = 0; i < master.GetRowCount(); ++i) {
    TSingleGroup& row = *master.GetRow(i);
    if (HoldsNoDisposal(row)) continue;
    // A total beyond the amount range is raised, never wrapped, as a column's sum is.
    if (__builtin_add_overflow(total, row.GetNumber(disposal::kKeptApart), &total)) throw EAmountOverflow();
  }
  return total;
}

void SetPageHasEntries(TExpandingGroup& table, std::int32_t textColumns) {
  using namespace calc_capitalgainspages;
  if (table.GetRowCount() == 0) return;
  bool entries = false;
  for (std::int32_t i = 0; i < table.GetRowCount() && !entries; ++i) {
    entries = RowHasEntries(*table.GetRow(i), textColumns);
  }
  table.GetRow(0)->SetChoice(further::kHasEntries, entries ? 1 : 0);
}

void CalculateCapitalGainsPages(TCalculation& calc) {
  using namespace calc_capitalgainspages;
  const TRet2003Forms& f = calc.Forms;
  TDisposalRouting routing{calc, {}};
  RouteDisposals(routing, MasterTableHasContent(*f.SA108MasterTable));
  // Also without disposals, so no line of a disposal since deleted stays.
  PlaceAdditionalInformation(*f.SA108Page7, std::move(routing.AdditionalInfo));
  DeleteUnlinkedWorkingSheets(*f.SA108GW);
  SetPageHasEntries(*f.SA108Page4, kUnquotedSharesTexts);
  SetPageHasEntries(*f.SA108Page5, kLandAndPropertyTexts);
  SetPageHasEntries(*f.SA108Page6, kOtherAssetsTexts);
}
