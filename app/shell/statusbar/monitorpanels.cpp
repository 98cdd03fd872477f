/*
 * Computes what the status bar shows and edits the monitor list behind it. Refresh asks the source
 * for each monitor's value, formats it and compares it with the panel's previous text before
 * storing it. Panel numbers are one higher than monitor numbers because panel 0 holds the modified
 * state; MonitorOfPanel converts between them, and a drop is first resolved to a target and then
 * applied through StoreMonitor.
 */
#include "app/shell/statusbar/monitorpanels.h"

#include <cctype>
#include <exception>

#include "framework/object.h"

namespace {

bool ShowsAsNegative(const std::string& value) {
  return !value.empty() && (value.front() == '-' || value.front() == '(');
}

// The panel's left text and value for one monitor.
void FillMonitorTexts(const TMonitorItem& monitor, IMonitorSource& source, const TStatusTexts& texts, std::string& text,
                      std::string& value) {
  switch (monitor.MonitorType) {
    case kMonitorStandard:
    case kMonitorSpouseField:
      text = monitor.Description;
      // Without a formula the description still shows, and the value stays empty.
      if (monitor.Formula.empty()) return;
      try {
        const std::optional<std::string> result = monitor.MonitorType == kMonitorStandard
                                                      ? source.Evaluate(monitor.Formula)
                                                      : source.EvaluateSpouse(monitor.Formula);
        // A missing evaluator gives an empty value, whereas a failed evaluation below gives the
        // error text.
        value = GroupedNumberText(result.value_or(std::string()), texts.Decimal, texts.Thousands);
      } catch (const std::exception&) {
        value = texts.Error;
      }
      return;
    case kMonitorFieldCode: value = source.FocusedFieldText(kFocusedFieldCode); return;
    case kMonitorFieldAlias: value = source.FocusedFieldText(kFocusedFieldAlias); return;
    default: return;
  }
}

}  // namespace

// Scans sign or bracket, whole digits, decimals and closing bracket; only when that covers the
// entire text are separators put in. With '.' and ',' "-25000.5" becomes "-25,000.5", while "12
// kg" or "(25000" comes back unchanged.
std::string GroupedNumberText(const std::string& value, char decimal, char thousands) {
  const auto digitAt = [&value](std::size_t at) {
    return at < value.size() && std::isdigit(static_cast<unsigned char>(value[at])) != 0;
  };
  const bool bracketed = !value.empty() && value.front() == '(';
  std::size_t at = !value.empty() && (bracketed || value.front() == '-') ? 1 : 0;
  const std::size_t wholeStart = at;
  while (digitAt(at)) ++at;
  const std::size_t wholeEnd = at;
  if (wholeEnd == wholeStart || thousands == '\0') return value;
  if (at < value.size() && value[at] == decimal) {
    ++at;
    while (digitAt(at)) ++at;
  }
  if (bracketed && at < value.size() && value[at] == ')') ++at;
  if (at != value.size() || (bracketed && value.back() != ')')) return value;

  std::string grouped = value.substr(0, wholeStart);
  for (std::size_t i = wholeStart; i < wholeEnd; ++i) {
    // Counts the digits left up to wholeEnd: in "25000" three remain at the third digit, so the
    // separator goes before it. The first digit is excluded, so "250" gets no leading separator.
    if (i > wholeStart && (wholeEnd - i) % 3 == 0) grouped += thousands;
    grouped += value[i];
  }
  return grouped + value.substr(wholeEnd);
}

void TStatusPanels::SetModified(bool modified, const TStatusTexts& texts) {
  panels_[0].Text = modified ? texts.Modified : std::string();
}

bool TStatusPanels::Refresh(const TMonitorList* monitors, bool modified, bool highlight, IMonitorSource& source,
                            const TStatusTexts& texts) {
  SetModified(modified, texts);
  const std::size_t count = monitors == nullptr ? 0 : static_cast<std::size_t>(monitors->Count());
  // Taken before the resize, which would make the two sizes equal.
  const bool changed = panels_.size() != count + 1;
  // The size is at least 1, which keeps panels_[0] valid for SetModified.
  panels_.resize(count + 1);
  for (std::size_t n = 0; n < count; ++n) {
    const TMonitorItem& monitor = *monitors->Items(static_cast<std::int32_t>(n));
    std::string text;
    std::string value;
    FillMonitorTexts(monitor, source, texts, text, value);
    TStatusPanel& panel = panels_[n + 1];
    const bool standard = monitor.MonitorType == kMonitorStandard;
    panel.Red = standard && ShowsAsNegative(value);
    // Must run before RightText is overwritten below, as that still holds the value of the
    // previous refresh. Without highlight, Bold is left as it was.
    if (highlight) panel.Bold = standard && value != panel.RightText;
    panel.Text = std::move(text);
    panel.RightText = std::move(value);
  }
  return changed;
}

std::int32_t MonitorOfPanel(std::int32_t panel, std::int32_t panelCount) {
  // With 4 panels, panels 1 to 3 give monitors 0 to 2.
  return panel >= 1 && panel < panelCount ? panel - 1 : -1;
}

void StoreMonitor(TMonitorList& monitors, std::int32_t position, const TMonitorItem& item) {
  if (position >= 0 && position < monitors.Count()) {
    *monitors.Items(position) = item;
    return;
  }
  // The list receives a new record copied from item, so the caller keeps its own.
  monitors.Add(NewRecord<TMonitorItem>(item));
}

void DeleteMonitor(TMonitorList& monitors, std::int32_t index) {
  if (index >= 0 && index < monitors.Count()) monitors.FreeAt(index);
}

TMonitorDropTarget MonitorDropTarget(std::optional<std::int32_t> panel, std::int32_t panelCount, bool sameFormSet,
                                     const std::string& referenceText) {
  if (!panel || !sameFormSet || referenceText.find(".G") != std::string::npos) return {};
  // Tested before MonitorOfPanel, which also returns -1 for panel 0; there the drop is refused,
  // not appended.
  if (*panel < 0) return {TMonitorDropAction::Append, -1};
  const std::int32_t monitor = MonitorOfPanel(*panel, panelCount);
  if (monitor < 0) return {};
  return {TMonitorDropAction::Replace, monitor};
}

TMonitorItem FieldMonitor(const std::string& referenceText, const std::string& description) {
  TMonitorItem item;
  item.Formula = referenceText;
  item.Description = description.empty() ? referenceText : description;
  item.MonitorType = kMonitorStandard;
  return item;
}

void DropMonitor(TMonitorList& monitors, const TMonitorDropTarget& target, const TMonitorItem& item) {
  if (target.Action == TMonitorDropAction::Refused) return;
  // An append passes -1, a position StoreMonitor never finds in the list and so adds the item at
  // the end.
  StoreMonitor(monitors, target.Action == TMonitorDropAction::Replace ? target.Index : -1, item);
}
