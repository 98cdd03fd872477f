/*
 * Tests the custom monitor dialog against a stub module: the chosen type enables or disables the
 * edits, the formula's colour follows the module's check as it is typed, and the default for a
 * position fills the fields. The stub's one accepted formula is also its one default, so a loaded
 * default passes its own check.
 */
#include "app/shell/statusbar/qt/dlgmonitor.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <stdexcept>

#include "framework/object.h"
#include "qtshared/testing/widgetapp.h"

namespace {

// Knows one formula; anything else fails as a syntax error.
class OneFormulaModule : public IMonitorModule {
 public:
  OneFormulaModule() {
    defaults.Add(NewRecord<TMonitorItem>(TMonitorItem{"Tax owing (overpaid)", "SASummary[10]", 0}));
  }
  void CheckFormula(const std::string& formula) override {
    if (formula != "SASummary[10]") throw std::runtime_error("syntax error");
  }
  const TMonitorList& DefaultMonitors() override { return defaults; }
  TMonitorList defaults;
};

bool Red(QLineEdit& edit) { return edit.palette().color(QPalette::Text) == QColor(255, 0, 0); }

TEST(MonitorDialogTest, TypeGreysTheFormulaWhichIsCheckedAsTyped) {
  TestWidgetApplication();
  OneFormulaModule module;
  TDlgCustomMonitor dialog(&module, 1, nullptr);
  dialog.show();

  dialog.TypeList().setCurrentIndex(2);  // "Field code"
  EXPECT_FALSE(dialog.FormulaEdit().isEnabled());
  EXPECT_FALSE(dialog.DescriptionEdit().isEnabled());
  EXPECT_EQ(dialog.Result().MonitorType, 2);
  dialog.TypeList().setCurrentIndex(0);
  EXPECT_TRUE(dialog.FormulaEdit().isEnabled());

  // Type 9 has no entry in the list, so loading falls back to "Standard". The formula is empty, so
  // the keys typed next make up the whole of it.
  const TMonitorItem unknown{"X", "", 9};
  dialog.Load(&unknown);
  EXPECT_EQ(dialog.TypeList().currentText(), QStringLiteral("Standard"));

  QTest::keyClicks(&dialog.FormulaEdit(), "SASummary[10");
  EXPECT_TRUE(Red(dialog.FormulaEdit()));
  QTest::keyClicks(&dialog.FormulaEdit(), "]");
  EXPECT_FALSE(Red(dialog.FormulaEdit()));
  // CheckFormula would throw for empty text as well, yet an empty formula is not painted as an
  // error.
  dialog.FormulaEdit().clear();
  EXPECT_FALSE(Red(dialog.FormulaEdit()));

  dialog.Default();  // position 1 is past the module's one monitor
  EXPECT_TRUE(dialog.DescriptionEdit().text().isEmpty());
  TDlgCustomMonitor first(&module, 0, nullptr);
  first.Default();
  EXPECT_EQ(first.DescriptionEdit().text(), QStringLiteral("Tax owing (overpaid)"));
  EXPECT_EQ(first.Result().Formula, "SASummary[10]");
}

}  // namespace
