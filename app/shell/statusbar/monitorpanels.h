// The status bar's panels without their widget: panel 0 says whether the
// return is modified, panel n + 1 shows monitor n, its description at the
// left and its live value at the right, red for a negative amount and bold
// while a highlighted refresh finds it changed. Also the edits of the
// monitor list that the bar's commands, its plus button and a dropped
// field make.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/lib/text/stringtable.h"
#include "base/localefmt.h"
#include "framework/moduledef/monitorlist.h"

// Kinds of monitor.
inline constexpr std::uint8_t kMonitorStandard = 0;
inline constexpr std::uint8_t kMonitorSpouseField = 1;
inline constexpr std::uint8_t kMonitorFieldCode = 2;
inline constexpr std::uint8_t kMonitorFieldAlias = 3;
// The kinds of focused-field text a viewer gives.
inline constexpr std::uint8_t kFocusedFieldCode = 0;
inline constexpr std::uint8_t kFocusedFieldAlias = 1;

struct TStatusPanel {
  std::string Text;
  std::string RightText;
  bool Red = false;
  bool Bold = false;
};

// The client the monitors are evaluated over and the focused field.
class IMonitorSource {
 public:
  virtual ~IMonitorSource() = default;
  // The formula's value as text over the return's client (or its spouse's);
  // none without that client's evaluator. May throw when it fails.
  virtual std::optional<std::string> Evaluate(const std::string& formula) = 0;
  virtual std::optional<std::string> EvaluateSpouse(const std::string& formula) = 0;
  // The active viewer's focused-field text of a kind; empty without a viewer.
  virtual std::string FocusedFieldText(std::uint8_t kind) = 0;
};

// The string-table texts the bar shows, and the separators its numbers take:
// the user's, as the forms' number fields take them.
struct TStatusTexts {
  std::string Modified = LoadStr(kStrModified);
  std::string Error = LoadStr(kStrMonitorError);
  char Decimal = UserLocaleFormats().decimalSeparator;
  char Thousands = UserLocaleFormats().thousandSeparator;
};

class TStatusPanels {
 public:
  // Fills the panels; monitors is null without a client. True when the
  // number of panels changed (the bar is laid out again).
  bool Refresh(const TMonitorList* monitors, bool modified, bool highlight, IMonitorSource& source,
               const TStatusTexts& texts = {});
  // Panel 0 alone, for the idle update (a save clears "Modified").
  void SetModified(bool modified, const TStatusTexts& texts = {});
  const std::vector<TStatusPanel>& Panels() const { return panels_; }

 private:
  std::vector<TStatusPanel> panels_{TStatusPanel{}};
};

// A value that is a plain number ("-25000.5", "(25000)") with thousands
// separators in its whole part, as a form shows it; other text unchanged.
std::string GroupedNumberText(const std::string& value, char decimal, char thousands);

// The monitor a panel shows (-1 for panel 0 or outside the panels).
std::int32_t MonitorOfPanel(std::int32_t panel, std::int32_t panelCount);

// Takes a monitor edited in the dialog: replaces the one at position, or
// appends it when there is none there.
void StoreMonitor(TMonitorList& monitors, std::int32_t position, const TMonitorItem& item);
// Deletes the monitor at index; nothing when there is none.
void DeleteMonitor(TMonitorList& monitors, std::int32_t index);

// Where a field dragged over the bar would go.
enum class TMonitorDropAction : std::uint8_t { Refused, Replace, Append };
struct TMonitorDropTarget {
  TMonitorDropAction Action = TMonitorDropAction::Refused;
  std::int32_t Index = -1;  // the monitor replaced
};
// panel: the panel under the mouse, -1 past the last panel, or none over
// the bar's other parts. A field of another form set or a group reference
// (".G") is refused.
TMonitorDropTarget MonitorDropTarget(std::optional<std::int32_t> panel, std::int32_t panelCount, bool sameFormSet,
                                     const std::string& referenceText);
// A dropped or added field as a Standard monitor: its description, or the
// reference text when it has none.
TMonitorItem FieldMonitor(const std::string& referenceText, const std::string& description);
// Replaces or appends as the drop target says.
void DropMonitor(TMonitorList& monitors, const TMonitorDropTarget& target, const TMonitorItem& item);
