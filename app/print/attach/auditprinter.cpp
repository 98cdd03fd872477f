#include "app/print/attach/auditprinter.h"

#include <algorithm>
#include <array>

#include "app/lib/audit/audittexts.h"
#include "framework/auditfilter.h"
#include "framework/auditlist.h"
#include "framework/module/ikbclient.h"

namespace {

constexpr std::int32_t kWholeText = -1;  // no length limit on the details

}  // namespace

// Each row's texts are the audit list's: a message the module places on no
// form is named by the form it opens, as on screen.
std::vector<TPrintRow> TAuditPrinter::BuildRows(QPaintDevice& device) {
  std::vector<TAuditTexts> shown;
  TAuditList* list = Client() ? Client()->GetAuditList() : nullptr;
  for (std::int32_t i = 0; list && i < list->Count(); ++i) {
    if ((GetAuditRefState(list->Entry(i), categories_, division_, signOff_) & 1) == 0) continue;
    shown.push_back(AuditTexts(*Client(), *list->Entry(i), static_cast<std::int16_t>(division_), kWholeText));
  }

  const QFont font = RowFont();
  std::int32_t headingWidth = 0, locationWidth = 0;
  for (const TAuditTexts& texts : shown) {
    headingWidth = std::max(headingWidth, TextWidth(texts.Heading, font, device));
    locationWidth = std::max(locationWidth, TextWidth(texts.Location, font, device));
  }
  const std::int32_t gap = Metrics().LogPixelsX / 4;
  const std::int32_t headingX = ContentLeft(), locationX = headingX + headingWidth + gap;
  const std::int32_t messageX = locationX + locationWidth + gap;
  std::vector<TPrintRow> rows;
  for (const TAuditTexts& texts : shown) {
    TPrintRow row;
    // A pixel of slack: the widest text must not wrap on rounding.
    row.Texts.push_back({headingX, 0, TWrappedText(texts.Heading, font, device, headingWidth + 1)});
    row.Texts.push_back({locationX, 0, TWrappedText(texts.Location, font, device, locationWidth + 1)});
    row.Texts.push_back({messageX, 0, TWrappedText(texts.Text, font, device, ContentRight() - messageX)});
    for (const auto& text : row.Texts) row.Height = std::max(row.Height, text.Text.Height());
    row.Gap = Metrics().LogPixelsY / 16;
    rows.push_back(std::move(row));
  }
  return rows;
}
