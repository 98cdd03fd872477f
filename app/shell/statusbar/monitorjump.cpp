/*
 * Turns a Standard monitor's formula into the place of its field on a form. The formula is
 * resolved to a dictionary field and a reference, the client picks the form group for that field
 * and copy, and the field's links then supply the field on that form. Each step that finds nothing
 * ends the search with no position.
 */
#include "app/shell/statusbar/monitorjump.h"

#include <exception>

#include "app/shell/statusbar/monitorpanels.h"
#include "framework/datamodel.h"
#include "framework/module/ikbclient.h"
#include "framework/module/ikbformset.h"
#include "framework/moduledef/fielddictionary.h"

namespace {

// The formula as a field: its alias entry, else the definition of the
// reference it names; a formula that is no field reference gives none.
TFieldDictionaryItem* FormulaField(IKBFormSet& formSet, IKBClient& client, const std::string& formula,
                                   TQReference& reference) {
  try {
    std::int32_t position = 1;  // the resolver counts characters from 1
    TFieldDictionaryItem* alias = nullptr;
    formSet.ResolveFieldReference(client.GetEvaluator(), formula, position, alias, false, nullptr, reference);
    // The reference is filled by the resolver and used by the caller as well, for its copy and
    // row, even when the alias supplies the field.
    return alias != nullptr ? alias : formSet.FindFieldInfo(reference);
  } catch (const std::exception&) {
    // A formula that is an expression or cannot be resolved is an ordinary case here, so the
    // failure becomes "no field".
    return nullptr;
  }
}

}  // namespace

std::optional<TPagePosition> MonitorFieldPosition(IKBFormSet& formSet, IKBClient& client, const TMonitorList& monitors,
                                                  std::int32_t index) {
  if (index < 0 || index >= monitors.Count()) return std::nullopt;
  const TMonitorItem* monitor = monitors.Items(index);
  if (monitor == nullptr || monitor->MonitorType != kMonitorStandard) return std::nullopt;
  TQReference reference;
  TFieldDictionaryItem* field = FormulaField(formSet, client, monitor->Formula, reference);
  if (field == nullptr) return std::nullopt;
  TFormInformationAbstract* form = nullptr;
  const std::int32_t formNo = client.GetFormGroupIndex(field, form, reference.Copy);
  if (formNo < 0) return std::nullopt;
  TPagePosition position;
  position.FormNo = static_cast<std::int16_t>(formNo);
  position.Slip = reference.Copy;
  position.Row = static_cast<std::uint16_t>(reference.Row);
  // The field number depends on the form, so it is taken from a link to the form just chosen.
  for (const TXRef& link : field->Links)
    if (link.Form == formNo) position.Field = link.Field;
  return position;
}
