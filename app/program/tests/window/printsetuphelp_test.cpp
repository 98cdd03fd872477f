// Print Setup opened from the main window's File menu: F1 on one of its
// controls shows that control's topic in the program's help.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QTest>
#include <QTextBrowser>

#include "app/help/qt/helpwindow.h"
#include "app/print/setup/qt/dlgprintsetup.h"
#include "app/program/tests/window/windowfixture.h"
#include "qtshared/testing/modaldriver.h"

namespace {

using shellwindowtest::MenuCommand;
using shellwindowtest::ReturnWindow;

TEST_F(ReturnWindow, F1InPrintSetupShowsTheControlsTopic) {
  TFrmFiscora2003Main& window = Start({});
  QAction* setup = MenuCommand(window, QStringLiteral("Print setup..."));
  ASSERT_NE(setup, nullptr);
  QString shown;
  qttesting::TModalDriver answers;
  answers.ThenAny([&](QWidget& modal) {
    auto& dialog = dynamic_cast<TDlgPrintSetup&>(modal);
    // Offscreen, the main window keeps the activation a window system
    // gives the modal dialog; F1 goes to the active window.
    QApplication::setActiveWindow(&dialog);
    dialog.UseDefaultPrinter().setFocus();
    QTest::keyClick(&dialog.UseDefaultPrinter(), Qt::Key_F1);
    if (const help::TDlgVadaDoru* help = shellwindowtest::HelpFeatureOf(window).HelpWindow(); help && help->isVisible())
      shown = help->Content().toPlainText();
    dialog.reject();
  });
  setup->trigger();
  EXPECT_EQ(answers.Answered(), 1u);
  EXPECT_NE(shown.indexOf("Print setup chooses the printer for each kind of form"), -1) << shown.toStdString();
}

}  // namespace
