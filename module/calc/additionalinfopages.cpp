/*
 * Spreads one text over the copies of a page, adding copies as the pieces need them.
 */
#include "module/calc/additionalinfopages.h"

#include <vector>

#include "framework/module/fieldflags.h"
#include "module/calc/additionalinfo.h"
#include "module/calc/pagecopies.h"

void PlaceAdditionalInfo(TMultiSingle& pages, std::int32_t field, const std::string& text,
                         const TAdditionalInfoFieldFitter& fitter) {
  const std::vector<std::string> pieces = CutAdditionalInfo(text, fitter);
  for (std::size_t k = 0; k < pieces.size(); ++k) {
    const auto copy = static_cast<std::int32_t>(k);
    if (copy >= pages.GetCopyCount()) pages.AppendCopy(kSourceEntry);
    PageCopy(pages, copy).SetText(field, pieces[k]);
  }
  // Clears what a longer text left behind earlier; an empty text has no pieces, so every copy is
  // emptied.
  for (auto copy = static_cast<std::int32_t>(pieces.size()); copy < pages.GetCopyCount(); ++copy) {
    PageCopy(pages, copy).SetText(field, "");
  }
}
