// The window's title and status monitors follow the one return open, used
// as a user would through the File menu: closing leaves the program's name
// and no monitors, New and Save as show the new return's name alone.
#include <gtest/gtest.h>

#include <QApplication>
#include <QObject>
#include <QTest>
#include <string>
#include <vector>

#include "app/program/tests/window/windowfixture.h"
#include "app/shell/qt/program/mainwindow.h"
#include "app/shell/returns/qt/shelldialogs.h"
#include "app/shell/returns/returncommands.h"
#include "app/shell/statusbar/qt/statusmonitors.h"
#include "framework/module/ikbformset.h"

namespace {

using shellwindowtest::MenuCommand;
using shellwindowtest::ReturnWindow;
using shellwindowtest::Settle;

// The titles as the window system shows them: it adds the application's
// title to a window title that does not end with it (" — " between them).
class ShownTitles {
 public:
  explicit ShownTitles(QWidget& window) {
    QObject::connect(&window, &QWidget::windowTitleChanged, &window, [this](const QString& title) {
      const QString application = QGuiApplication::applicationDisplayName();
      shown.push_back(title.endsWith(application) ? title : title + QStringLiteral(" \u2014 ") + application);
    });
  }
  std::vector<QString> shown;
};

void Choose(TFrmFiscora2003Main& window, const char* command) {
  QAction* action = MenuCommand(window, QString::fromLatin1(command));
  ASSERT_NE(action, nullptr) << command;
  ASSERT_TRUE(action->isEnabled()) << command;
  action->trigger();
  Settle();
}

TEST_F(ReturnWindow, TheTitleAndTheMonitorsFollowTheOneReturnOpen) {
  TFrmFiscora2003Main& window = Start({SaveNewReturn("First.S03").string()});
  const QString product = QString::fromStdU16String(window.File()->GetFormSet()->GetProductName());
  EXPECT_EQ(window.windowTitle(), "First.S03 - " + product);
  TStatusMonitors& monitors = window.StatusMonitors();
  ASSERT_GT(monitors.PanelCount(), 1u) << "the module's monitors";
  ShownTitles titles(window);

  Choose(window, "Close");
  ASSERT_EQ(window.File(), nullptr);
  EXPECT_EQ(window.windowTitle(), "Fiscora 2003");
  EXPECT_EQ(monitors.PanelCount(), 1u) << "no return, no monitors";
  EXPECT_TRUE(monitors.PanelText(0).isEmpty());

  Choose(window, "&New");
  ASSERT_NE(window.File(), nullptr);
  const QString newName = QString::fromStdU16String(FileNamePart(window.File()->SuggestFileName()));
  EXPECT_EQ(window.windowTitle(), newName + " - " + product);
  EXPECT_GT(monitors.PanelCount(), 1u);

  dialogs_->saveAs = Utf8ToWide((home_.Home() / "Second.S03").string());
  Choose(window, "Save as...");
  EXPECT_EQ(window.windowTitle(), "Second.S03 - " + product) << "the name saved under";

  ASSERT_FALSE(titles.shown.empty());
  for (const QString& title : titles.shown) EXPECT_FALSE(title.contains(u'\u2014')) << title.toStdString();
  EXPECT_EQ(titles.shown.back().toStdString(), ("Second.S03 - " + product).toStdString());
}

}  // namespace
