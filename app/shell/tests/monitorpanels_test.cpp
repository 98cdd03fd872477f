/*
 * Tests the monitors of the status bar, from a monitor's formula to the text, colour and weight of
 * its panel, and the editing of the monitor list. A fake source answers formulas from maps and
 * serves both the panels and the editor. Each refresh rebuilds the panels from the list, with
 * panel 0 kept for the modified mark, so monitor n is shown in panel n + 1. The drop and editor
 * tests work on the list itself, and results are compared with those of the refresh before where
 * highlighting matters.
 */
#include "app/shell/statusbar/monitorpanels.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <utility>

#include "app/shell/statusbar/monitoreditor.h"
#include "base/language.h"
#include "framework/object.h"
#include "platform/cp1252.h"

namespace {

// Values by formula; a formula not in the map fails as a syntax error.
class FakeMonitorSource : public IMonitorSource, public IMonitorModule {
 public:
  std::map<std::string, std::string> values;
  std::map<std::string, std::string> spouseValues;
  bool evaluator = true;
  bool spouse = false;
  std::string focusedCode;
  std::string focusedAlias;
  // Only the editor uses these; the panels are filled from the list passed to Refresh.
  TMonitorList defaults;

  // There are three outcomes: no value when nothing can evaluate, an exception for a faulty
  // formula, and otherwise the text. The panels show the first as empty and the second as an
  // error.
  std::optional<std::string> Evaluate(const std::string& formula) override {
    if (!evaluator) return std::nullopt;
    return Lookup(values, formula);
  }
  std::optional<std::string> EvaluateSpouse(const std::string& formula) override {
    if (!spouse) return std::nullopt;
    return Lookup(spouseValues, formula);
  }
  std::string FocusedFieldText(std::uint8_t kind) override {
    return kind == kFocusedFieldCode ? focusedCode : focusedAlias;
  }
  const TMonitorList& DefaultMonitors() override { return defaults; }

 private:
  static std::string Lookup(const std::map<std::string, std::string>& map, const std::string& formula) {
    auto found = map.find(formula);
    // An empty formula fails here too unless the map holds one, so a caller that tolerates an
    // empty formula must leave out the call.
    if (found == map.end()) throw std::runtime_error("syntax error");
    return found->second;
  }
  // IMonitorModule's check.
  void CheckFormula(const std::string& formula) override { Lookup(values, formula); }
};

void AddMonitor(TMonitorList& list, std::string description, std::string formula, std::uint8_t type) {
  list.Add(NewRecord<TMonitorItem>(TMonitorItem{std::move(description), std::move(formula), type}));
}

class StatusPanelsTest : public ::testing::Test {
 protected:
  // The helper takes highlight first, while the panels take modified first. Swapping the two would
  // still compile.
  bool Refresh(bool highlight, bool modified = false) {
    return panels.Refresh(&monitors, modified, highlight, static_cast<IMonitorSource&>(source));
  }
  const TStatusPanel& Panel(std::size_t n) const { return panels.Panels().at(n); }

  FakeMonitorSource source;
  TMonitorList monitors;
  TStatusPanels panels;
};

TEST_F(StatusPanelsTest, ValuesAndColoursByKind) {
  // Values come as finished text, so a negative amount has to be recognised by its minus sign or
  // its parentheses.
  source.values = {{"owing", "-1,234.00"}, {"paren", "(12.00)"}, {"income", "30,000.00"}, {"empty", ""}};
  source.focusedCode = "-SA100.B[3]";
  source.focusedAlias = "Box3";
  struct Case {
    std::string formula;
    std::uint8_t kind;
    std::string text;
    std::string value;
    bool red;
  };
  // Red needs both a Standard monitor and a negative amount. The formula that isn't in the map
  // throws, and the panel shows the error text in black.
  const Case cases[] = {
      {"owing", kMonitorStandard, "D", "-1,234.00", true},
      {"paren", kMonitorStandard, "D", "(12.00)", true},
      {"income", kMonitorStandard, "D", "30,000.00", false},
      {"empty", kMonitorStandard, "D", "", false},
      {"", kMonitorStandard, "D", "", false},  // no formula: not evaluated
      {"broken(", kMonitorStandard, "D", "ERROR", false},
      {"x", kMonitorFieldCode, "", "-SA100.B[3]", false},  // a code with "-" stays black
      {"x", kMonitorFieldAlias, "", "Box3", false},
  };
  for (const Case& c : cases) AddMonitor(monitors, "D", c.formula, c.kind);
  // True means that the number of panels has changed and the bar must be laid out anew.
  EXPECT_TRUE(Refresh(false));
  ASSERT_EQ(panels.Panels().size(), std::size(cases) + 1);
  for (std::size_t n = 0; n < std::size(cases); ++n) {
    EXPECT_EQ(Panel(n + 1).Text, cases[n].text) << n;
    EXPECT_EQ(Panel(n + 1).RightText, cases[n].value) << n;
    EXPECT_EQ(Panel(n + 1).Red, cases[n].red) << n;
  }
  EXPECT_FALSE(Refresh(false));  // same panel count: no new layout
}

TEST(MonitorNumbers, PlainNumbersTakeThousandsSeparatorsAndOtherTextStaysAsItIs) {
  // Only a complete plain number is grouped. Text that has separators already, an unclosed
  // parenthesis, a date or trailing letters comes back unchanged.
  const std::pair<std::string, std::string> cases[] = {
      {"25000", "25,000"},
      {"-1234567.89", "-1,234,567.89"},
      {"(25000)", "(25,000)"},
      {"999", "999"},
      {"1000", "1,000"},
      {"30,000.00", "30,000.00"},
      {"", ""},
      {"ERROR", "ERROR"},
      {"05/04/2003", "05/04/2003"},
      {"12345abc", "12345abc"},
      {"(12345", "(12345"},
      {"-", "-"},
  };
  for (const auto& [value, shown] : cases) EXPECT_EQ(GroupedNumberText(value, '.', ','), shown) << value;
  // The decimal sign is passed first, then the thousands separator. Groups are counted from the
  // decimal sign to the left, and the digits behind it are left alone.
  EXPECT_EQ(GroupedNumberText("1234567,5", ',', '.'), "1.234.567,5");
  // A null character as separator means no grouping.
  EXPECT_EQ(GroupedNumberText("25000", '.', '\0'), "25000");
}

TEST_F(StatusPanelsTest, ChangedAmountBoldAfterAHighlightedRefreshOnly) {
  source.values = {{"tax", "100.00"}};
  AddMonitor(monitors, "Tax owing (overpaid)", "tax", kMonitorStandard);
  AddMonitor(monitors, "Code", "", kMonitorFieldCode);
  // This first refresh only supplies the value 100.00 that the later ones are compared with.
  Refresh(false);
  EXPECT_FALSE(Panel(1).Bold);
  source.values["tax"] = "250.00";
  source.focusedCode = "SA100.B[1]";
  // The amount goes from 100.00 to 250.00 and the focused code changes as well, but only the
  // amount turns bold.
  Refresh(true);
  EXPECT_TRUE(Panel(1).Bold);
  EXPECT_FALSE(Panel(2).Bold);  // only Standard monitors turn bold
  Refresh(false);               // a refresh without highlighting leaves the style
  EXPECT_TRUE(Panel(1).Bold);
  // The comparison is with the refresh just before, not with the first one: 250.00 equals 250.00,
  // so the bold style goes.
  Refresh(true);  // unchanged now
  EXPECT_FALSE(Panel(1).Bold);
}

TEST_F(StatusPanelsTest, ModifiedPanelAndDeletingTheLastMonitor) {
  source.values = {{"tax", "1.00"}};
  AddMonitor(monitors, "Tax", "tax", kMonitorStandard);
  Refresh(false, true);
  EXPECT_EQ(Panel(0).Text, "Modified");
  // An index past the end is ignored, so the caller needn't check it.
  DeleteMonitor(monitors, 5);  // nothing there
  EXPECT_EQ(monitors.Count(), 1);
  DeleteMonitor(monitors, 0);
  // The count falls from two panels to one, which is reported as a new layout although the
  // modified mark hasn't changed.
  EXPECT_TRUE(Refresh(false, true));
  ASSERT_EQ(panels.Panels().size(), 1u);
  EXPECT_EQ(Panel(0).Text, "Modified");
  panels.Refresh(nullptr, false, false, source);  // no client: panel 0 alone, empty
  EXPECT_EQ(panels.Panels().size(), 1u);
  EXPECT_EQ(Panel(0).Text, "");
}

TEST_F(StatusPanelsTest, SpouseFieldEvaluatedOverTheSpouseEmptyWithout) {
  source.values = {{"tax", "1.00"}};
  source.spouseValues = {{"tax", "2.00"}};
  AddMonitor(monitors, "Spouse tax", "tax", kMonitorSpouseField);
  Refresh(false);
  EXPECT_EQ(Panel(1).Text, "Spouse tax");
  // Without a spouse the source gives no value, which shows as an empty text and not as an error.
  EXPECT_EQ(Panel(1).RightText, "");
  source.spouse = true;
  Refresh(false);
  EXPECT_EQ(Panel(1).RightText, "2.00");
}

// The bar's own texts come from the string table in the texts' language.
TEST_F(StatusPanelsTest, ModifiedAndErrorFollowTheLanguageOfTheTexts) {
  AddMonitor(monitors, "Broken", "fails", kMonitorStandard);
  SetModuleLocaleID(kLocaleFrenchCanada);
  Refresh(false, true);
  // The locale is shared by the whole program, so it is put back before the checks. The panels
  // keep the texts they were given during the refresh.
  SetModuleLocaleID(0);
  // Panel texts are held in code page 1252, where the accented letter is one byte, while the
  // literal here is UTF-8 with two.
  EXPECT_EQ(Panel(0).Text, platform::cp1252::FromUtf8("Modifié"));
  EXPECT_EQ(Panel(1).RightText, "ERREUR");
}

TEST(MonitorEditsTest, DropTargetsAndWhatTheyDo) {
  struct Case {
    std::optional<std::int32_t> panel;
    bool sameFormSet;
    std::string reference;
    TMonitorDropAction action;
    std::int32_t index;
  };
  // Three panels: "Modified" and two monitors.
  const Case cases[] = {
      {1, true, "SA100.B[3]", TMonitorDropAction::Replace, 0},
      {2, true, "SA100.B[3]", TMonitorDropAction::Replace, 1},
      {-1, true, "SA100.B[3]", TMonitorDropAction::Append, -1},
      {0, true, "SA100.B[3]", TMonitorDropAction::Refused, -1},
      {std::nullopt, true, "SA100.B[3]", TMonitorDropAction::Refused, -1},
      {1, false, "SA100.B[3]", TMonitorDropAction::Refused, -1},
      {1, true, "SA101.G[1]", TMonitorDropAction::Refused, -1},
  };
  for (const Case& c : cases) {
    // Panel 1 gives monitor index 0, as panel 0 holds the modified mark. A panel of -1 appends,
    // while no panel at all is refused. The last two cases aim at a good panel and are refused for
    // the form set and for the reference.
    const TMonitorDropTarget target = MonitorDropTarget(c.panel, 3, c.sameFormSet, c.reference);
    EXPECT_EQ(target.Action, c.action) << c.panel.value_or(-9) << c.reference;
    EXPECT_EQ(target.Index, c.index) << c.panel.value_or(-9);
  }
  TMonitorList monitors;
  AddMonitor(monitors, "A", "a", kMonitorStandard);
  AddMonitor(monitors, "B", "b", kMonitorFieldCode);
  DropMonitor(monitors, MonitorDropTarget(-1, 3, true, "SA100.B[3]"), FieldMonitor("SA100.B[3]", "Pay"));
  ASSERT_EQ(monitors.Count(), 3);
  EXPECT_EQ(monitors.Items(2)->Description, "Pay");
  EXPECT_EQ(monitors.Items(2)->Formula, "SA100.B[3]");
  // The list now has three monitors, which makes four panels. Panel 2 is index 1, so B is replaced
  // and the count stays at three.
  DropMonitor(monitors, MonitorDropTarget(2, 4, true, "SA100.B[4]"), FieldMonitor("SA100.B[4]", ""));
  ASSERT_EQ(monitors.Count(), 3);
  EXPECT_EQ(monitors.Items(1)->Description, "SA100.B[4]");  // no description: the reference
  // The old monitor was of the field code type, so the type is replaced along with the texts.
  EXPECT_EQ(monitors.Items(1)->MonitorType, kMonitorStandard);
  EXPECT_EQ(MonitorOfPanel(0, 4), -1);
  EXPECT_EQ(MonitorOfPanel(3, 4), 2);
  // With four panels the last number is 3, so 4 is already outside and has no monitor.
  EXPECT_EQ(MonitorOfPanel(4, 4), -1);
}

TEST(MonitorEditorTest, TypeRuleFormulaCheckDefaultAndClear) {
  FakeMonitorSource module;
  module.values = {{"SASummary[00]", "1.00"}};
  AddMonitor(module.defaults, "Taxable income", "SASummary[00]", kMonitorStandard);
  TMonitorEditor editor;
  editor.SetModule(&module);

  editor.SetMonitorType(kMonitorFieldCode);
  EXPECT_FALSE(editor.FormulaEnabled());
  editor.SetMonitorType(kMonitorStandard);
  EXPECT_TRUE(editor.FormulaEnabled());
  editor.SetMonitorType(kMonitorSpouseField);
  EXPECT_TRUE(editor.FormulaEnabled());
  // An unknown type falls back to Standard, and the selected entry follows it to the first one.
  editor.SetMonitorType(9);
  EXPECT_EQ(editor.MonitorType(), kMonitorStandard);
  EXPECT_EQ(editor.SelectedEntry(), 0u);

  // The closing bracket is missing, so the text isn't in the map, the module's check throws and
  // the editor marks the formula red.
  editor.SetFormula("SASummary[00");
  EXPECT_TRUE(editor.FormulaRed());
  editor.SetFormula("SASummary[00]");
  EXPECT_FALSE(editor.FormulaRed());
  // The fake would throw for an empty formula as well, so black shows that the editor doesn't have
  // it checked.
  editor.SetFormula("");
  EXPECT_FALSE(editor.FormulaRed());

  // The position picks which of the module's own monitors Default copies into the editor.
  editor.SetPosition(0);
  editor.Default();
  EXPECT_EQ(editor.Description(), "Taxable income");
  EXPECT_EQ(editor.Formula(), "SASummary[00]");
  editor.SetPosition(1);  // past the module's monitors
  // The module has one monitor and position 1 lies past it, so Default empties both texts instead
  // of keeping the earlier ones.
  editor.Default();
  EXPECT_EQ(editor.Description(), "");
  EXPECT_EQ(editor.Formula(), "");

  editor.SetDescription("X");
  editor.SetMonitorType(kMonitorFieldAlias);
  // Clear resets the type as well as the texts; the alias type chosen just above must not remain.
  editor.Clear();
  EXPECT_EQ(editor.Result().Description, "");
  EXPECT_EQ(editor.Result().MonitorType, kMonitorStandard);

  // On OK the dialog's monitor replaces the one at its position or is appended.
  TMonitorList user;
  editor.SetDescription("New");
  // The list is empty, so position 0 is past its end and the monitor is appended. The second call
  // finds one at that position and replaces it.
  StoreMonitor(user, 0, editor.Result());
  ASSERT_EQ(user.Count(), 1);
  editor.SetDescription("Replaced");
  StoreMonitor(user, 0, editor.Result());
  ASSERT_EQ(user.Count(), 1);
  EXPECT_EQ(user.Items(0)->Description, "Replaced");
}

}  // namespace
