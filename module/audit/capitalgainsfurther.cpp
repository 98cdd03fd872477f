// The further information of the capital gains pages: the tables of pages 4
// to 6 and the additional information of page 7.
#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "framework/xml/schemapattern.h"
#include "module/audit/auditgroups.h"
#include "module/audit/auditmessages.h"
#include "module/audit/auditrun.h"
#include "module/audit/capitalgainslimits.h"
#include "module/audit/capitalgainsparts.h"
#include "module/calc/fields/sa108page5.h"
#include "module/calc/textchecks.h"
#include "module/datamodel/singlegroup.h"
#include "module/datamodel/tablegroup.h"

namespace {
namespace audit_capitalgainsfurther {

using namespace auditgroup;

// The land and property texts that call for the first address line.
constexpr std::array kAddressNeededBy{
    fields::SA108Page5::kAddressThirdLineText, fields::SA108Page5::kAddressFourthLineText,
    fields::SA108Page5::kDescriptionOfThePropertyAndOfText, fields::SA108Page5::kConnectionWithTheOtherPartyText,
    fields::SA108Page5::kEstimateOrValuationUsedText};
constexpr std::int32_t kFirstAddressLine = fields::SA108Page5::kAddressFirstLineText;

// The filing document writes an element for every row of these tables,
// empty rows included, so every row counts against the schema's limit.
void CheckRowCount(const TAuditRun& run, TExpandingGroup& table, std::int32_t maxRows, std::int32_t message) {
  if (table.GetRowCount() > maxRows) run.AddFieldAuditMessage(message, *table.GetRow(0), kAuditText, 0);
}

void CheckRows(const TAuditRun& run, TExpandingGroup& table, std::span<const TTextRule> rules) {
  for (std::int32_t r = 0; r < table.GetRowCount(); ++r) {
    for (const TTextRule& rule : rules) CheckRowText(run, *table.GetRow(r), rule);
  }
}

bool NeedsAddress(TSingleGroup& row) {
  for (std::int32_t text : kAddressNeededBy) {
    if (!IsEmptyText(row.GetText(text))) return true;
  }
  return false;
}

void CheckLandAndProperty(const TAuditRun& run, TExpandingGroup& table) {
  for (std::int32_t r = 0; r < table.GetRowCount(); ++r) {
    TSingleGroup& row = *table.GetRow(r);
    for (const TTextRule& rule : cglimits::kLandAndPropertyTexts) {
      CheckRowText(run, row, rule, rule.Field.Index == kFirstAddressLine && NeedsAddress(row));
    }
  }
}

bool IsLengthFinding(TTextFinding finding) {
  return finding == TTextFinding::TooLong || finding == TTextFinding::TooLongEscaped;
}

// Each copy's text on its own; then, when no copy is too long, the texts of
// all copies joined as the filing document carries them (one after the
// other, no separator), measured escaped.
void CheckAdditionalInformation(const TAuditRun& run) {
  const TTextRule& rule = cglimits::kAdditionalInformation;
  bool copyTooLong = false;
  std::string joined;
  for (std::int16_t copy = 0; copy < run.CopyCount(SA108Page7); ++copy) {
    const std::string text = run.text(rule.Field, copy);
    const TTextFinding finding = CheckText(text, rule.Pattern, rule.MaxLength, false);
    const std::int32_t message = MessageFor(finding, rule.Messages);
    if (message >= 0) run.AddFieldAuditMessage(message, rule.Field, 0, copy);
    copyTooLong = copyTooLong || IsLengthFinding(finding);
    joined += text;
  }
  if (copyTooLong) return;
  // Characters outside the pattern were reported on their copy; the joined
  // text's length counts them all the same.
  const std::string escaped = EscapedXmlText(joined);
  if (!IsTooLong(escaped, cglimits::kJoinedAdditionalInformationMax)) return;
  const bool hasSpecial = escaped.size() != joined.size();
  run.AddFieldAuditMessage(hasSpecial ? rule.Messages.TooLongEscaped : rule.Messages.TooLong, rule.Field);
}

}  // namespace audit_capitalgainsfurther
}  // namespace

void AuditCapitalGainsFurther(const TAuditRun& run) {
  using namespace audit_capitalgainsfurther;
  TExpandingGroup& shares = run.Table(SA108Page4);
  CheckRowCount(run, shares, cglimits::kMaxUnquotedSharesRows, adCGOtherSharesOrSecuritiesCannotFile);
  CheckRows(run, shares, cglimits::kUnquotedSharesTexts);
  TExpandingGroup& property = run.Table(SA108Page5);
  CheckRowCount(run, property, cglimits::kMaxLandAndPropertyRows, adCGLandAndPropertyDisposalsCannotFile);
  CheckLandAndProperty(run, property);
  TExpandingGroup& assets = run.Table(SA108Page6);
  CheckRowCount(run, assets, cglimits::kMaxOtherAssetsRows, adCGOtherAssetsCannotFile);
  CheckRows(run, assets, cglimits::kOtherAssetsTexts);
  CheckAdditionalInformation(run);
}
