// The window's own settings between two starts: the launch history is
// written as it is created, the placement and the tool bar as it closes,
// and the next start takes them back.
#include <gtest/gtest.h>

#include <filesystem>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QImage>
#include <QMainWindow>
#include <QMenu>
#include <QScreen>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>

#include "app/program/tests/window/windowfixture.h"
#include "app/shell/layouts/qt/interviewhost.h"
#include "app/shell/qt/program/mainwindow.h"
#include "app/shell/window/qt/settingskeeper.h"
#include "base/appkey.h"
#include "base/regini.h"
#include "platform/registry.h"
#include "platform/testing/hivewrites.h"
#include "qtshared/testing/guardedwait.h"

namespace {

using shellwindowtest::ReturnWindow;

QAction* ToolbarCommand(TFrmFiscora2003Main& window) {
  return window.findChild<QAction*>(QStringLiteral("AOptionsToolbar"));
}

TEST_F(ReturnWindow, TheToolBarAndThePlacementAreKeptForTheNextStart) {
  TFrmFiscora2003Main& window = Start({});
  {
    TRegIniFile settings(AppRegistryKey());
    EXPECT_EQ(settings.ReadInteger("LaunchHistory", "InterfaceVersion", 0), 179);
    EXPECT_FALSE(settings.ReadString("LaunchHistory", "Path", "").empty());
    EXPECT_FALSE(settings.ReadString("LaunchHistory", "Version", "").empty());
  }
  QAction* toolbar = ToolbarCommand(window);
  ASSERT_NE(toolbar, nullptr);
  EXPECT_TRUE(toolbar->isChecked());
  toolbar->trigger();
  auto* bar = window.findChild<QToolBar*>(QStringLiteral("tbrShortCuts"));
  ASSERT_NE(bar, nullptr);
  EXPECT_FALSE(bar->isVisible());
  window.resize(900, 650);
  const std::filesystem::path hive = platform::RegistryStore::ForHive(platform::Hive::CurrentUser).File();
  const std::uint64_t writesBefore = platform::testing::HiveWrites(hive);
  Close();
  // One write of the settings file for the window's own settings, one for
  // the module's form set (the module library keeps a store of its own) and
  // one for the recent files as their list goes: never one per value.
  EXPECT_EQ(platform::testing::HiveWrites(hive), writesBefore + 3);
  {
    TRegIniFile settings(AppRegistryKey());
    EXPECT_EQ(settings.ReadInteger("MainWindow", "Width", 0), 900);
    EXPECT_EQ(settings.ReadInteger("MainWindow", "Height", 0), 650);
    EXPECT_FALSE(settings.ReadBool("MainWindow\\ToolBars\\ShortCuts", "Visible", true));
  }

  TFrmFiscora2003Main& again = Start({});
  EXPECT_FALSE(again.findChild<QToolBar*>(QStringLiteral("tbrShortCuts"))->isVisible());
  EXPECT_FALSE(ToolbarCommand(again)->isChecked());
}

// What the window was like each time it was shown: where, in which state,
// and whether its form tabs existed yet.
struct TShowSeen {
  QRect Geometry;
  QRect Normal;
  Qt::WindowStates State;
  bool Built = false;
};

class TShowWatch : public QObject {
 public:
  TShowWatch() { QApplication::instance()->installEventFilter(this); }
  ~TShowWatch() override { QApplication::instance()->removeEventFilter(this); }
  std::vector<TShowSeen> Shows;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* window = qobject_cast<QMainWindow*>(watched);
    if (event->type() == QEvent::Show && window != nullptr && window->isWindow())
      Shows.push_back({window->geometry(), window->normalGeometry(), window->windowState(),
                       window->findChild<QTabWidget*>(QStringLiteral("pgcForms")) != nullptr});
    return false;
  }
};

// A start with a stored placement shows the window once, built, already in
// its stored bounds and state: it never shows half made and then moves.
TEST_F(ReturnWindow, TheWindowShowsOnceBuiltInItsStoredPlacement) {
  const QRect stored(40, 60, 600, 400);
  const struct {
    int State;
    Qt::WindowStates Expected;
  } cases[] = {{0, Qt::WindowNoState}, {2, Qt::WindowMaximized}};
  for (const auto& placement : cases) {
    SCOPED_TRACE(placement.State);
    help::testing::QuietStart(AppRegistryKey());
    {
      TRegIniFile settings(AppRegistryKey());
      settings.WriteBool("MainWindow", "Create", true);
      settings.WriteInteger("MainWindow", "State", placement.State);
      settings.WriteInteger("MainWindow", "Left", stored.x());
      settings.WriteInteger("MainWindow", "Top", stored.y());
      settings.WriteInteger("MainWindow", "Width", stored.width());
      settings.WriteInteger("MainWindow", "Height", stored.height());
    }
    TShowWatch watch;
    window_ = std::make_unique<TFrmFiscora2003Main>(std::vector<std::string>{}, nullptr,
                                                    platform::testing::ProgramFolder().string(), features_);
    window_->ShowAsPlaced();
    ASSERT_TRUE(qttesting::WaitForWindowExposed(window_.get()));
    ASSERT_EQ(watch.Shows.size(), 1u);
    const TShowSeen& first = watch.Shows.front();
    EXPECT_TRUE(first.Built) << "shown before its form tabs were made";
    EXPECT_EQ(first.State, placement.Expected);
    EXPECT_EQ(placement.State == 0 ? first.Geometry : first.Normal, stored);
    Close();
  }
}

// A start on the return last worked on changes no setting: showing the
// window, reading the recent files and opening that return again write
// nothing, while a move the user makes afterwards is written.
TEST_F(ReturnWindow, AStartOnTheLastReturnWritesNoSettingsUntilTheUserMovesTheWindow) {
  const shellwindowtest::fs::path path = SaveNewReturn("Again.S03");  // left first in the recent files
  const std::filesystem::path hive = platform::RegistryStore::ForHive(platform::Hive::CurrentUser).File();
  std::uint64_t writesBefore = 0;
  prepare_ = [&](TFrmFiscora2003Main&) { writesBefore = platform::testing::HiveWrites(hive); };
  TFrmFiscora2003Main& window = Start({path.string()});
  shellwindowtest::Settle();
  ASSERT_NE(window.File(), nullptr) << "the return did not open";
  TSettingsKeeper* keeper = shellwindowtest::SettingsKeeperOf(window);
  ASSERT_NE(keeper, nullptr);
  EXPECT_FALSE(keeper->Pending()) << "the start counted as a change";
  EXPECT_EQ(platform::testing::HiveWrites(hive), writesBefore);

  window.move(window.pos() + QPoint(30, 20));
  EXPECT_TRUE(keeper->Pending());
  ASSERT_TRUE(shellwindowtest::WaitUntil([keeper] { return !keeper->Pending(); }));
  EXPECT_EQ(platform::testing::HiveWrites(hive), writesBefore + 1);
  Close();
}

// The bounds a maximised window is restored to lie on its screen, with room
// above them for its title bar.
void ExpectRestoredOnItsScreenWithItsTitleBar(const QWidget& window) {
  const QRect work = window.screen()->availableGeometry();
  const QRect restored = window.normalGeometry();
  const int titleBar = window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window);
  EXPECT_GE(restored.top(), work.top() + titleBar) << "the title bar above the window is off the screen";
  EXPECT_TRUE(work.contains(restored)) << restored.x() << "," << restored.y() << " " << restored.width() << "x"
                                       << restored.height();
}

// The main block maximises the window of a first start, and the next start
// restores a maximised window from its settings, whose normal bounds an
// earlier run may have kept in the screen's corner: restored, the window
// lies on the screen with its title bar.
TEST_F(ReturnWindow, AWindowRestoredFromMaximisedShowsItsTitleBar) {
  help::testing::QuietStart(AppRegistryKey());
  window_ = std::make_unique<TFrmFiscora2003Main>(std::vector<std::string>{}, nullptr,
                                                  platform::testing::ProgramFolder().string(), features_);
  ASSERT_FALSE(window_->isVisible()) << "a first start has no placement stored";
  window_->showMaximized();
  ASSERT_TRUE(qttesting::WaitForWindowExposed(window_.get()));
  ExpectRestoredOnItsScreenWithItsTitleBar(*window_);
  Close();

  {
    TRegIniFile settings(AppRegistryKey());
    settings.WriteInteger("MainWindow", "State", 2);
    settings.WriteInteger("MainWindow", "Left", 0);
    settings.WriteInteger("MainWindow", "Top", 0);
  }
  window_ = std::make_unique<TFrmFiscora2003Main>(std::vector<std::string>{}, nullptr,
                                                  platform::testing::ProgramFolder().string(), features_);
  ASSERT_TRUE(window_->isMaximized()) << "the next start restores the stored placement";
  ExpectRestoredOnItsScreenWithItsTitleBar(*window_);
}

// The first start's settings (the launch history the update program reads,
// the module manager's, the layouts') reach the settings file as the window
// is made, in one write; the module's form set writes its key, its first
// run's mark and its printers' key in one write through the store of its
// own. Never one write per value.
TEST_F(ReturnWindow, TheWindowsFirstStartWritesItsSettingsFileInOneGo) {
  help::testing::QuietStart(AppRegistryKey());
  const std::filesystem::path hive = platform::RegistryStore::ForHive(platform::Hive::CurrentUser).File();
  const std::uint64_t writesBefore = platform::testing::HiveWrites(hive);
  TFrmFiscora2003Main window({}, nullptr, platform::testing::ProgramFolder().string(), features_);
  EXPECT_EQ(platform::testing::HiveWrites(hive), writesBefore + 1 + 1);
  platform::RegistryStore file(hive);  // as another program reads the file
  const std::optional<platform::RegValue> path = file.GetValue(AppRegistryKey().substr(1) + "\\LaunchHistory", "Path");
  ASSERT_TRUE(path.has_value());
  EXPECT_GT(path->data.size(), 1u) << "a path, not the empty text";
}

// Every button of the tool bar shows one of the program's own images, drawn
// from its resources rather than from the desktop's icon theme.
TEST_F(ReturnWindow, TheToolBarsImagesAreTheProgramsOwn) {
  TFrmFiscora2003Main& window = Start({});
  const QSize size(24, 24);
  std::vector<QImage> own;
  for (const QString& name : QDir(QStringLiteral(":/toolimages")).entryList())
    own.push_back(QIcon(QStringLiteral(":/toolimages/") + name).pixmap(size).toImage());
  ASSERT_GE(own.size(), 12u);
  auto* bar = window.findChild<QToolBar*>(QStringLiteral("tbrShortCuts"));
  ASSERT_NE(bar, nullptr);
  int buttons = 0;
  for (QAction* button : bar->actions()) {
    if (button->isSeparator() || button->objectName().isEmpty()) continue;
    ++buttons;
    const QImage shown = button->icon().pixmap(size).toImage();
    EXPECT_FALSE(shown.isNull()) << button->objectName().toStdString();
    EXPECT_NE(std::find(own.begin(), own.end(), shown), own.end()) << button->objectName().toStdString();
  }
  EXPECT_GE(buttons, 10);
}

// The tool bar's pop-up shows the caption mode in use and takes another,
// which the next start finds again.
TEST_F(ReturnWindow, TheToolBarsPopUpSetsWhereCaptionsShow) {
  TFrmFiscora2003Main& window = Start({});
  auto* bar = window.findChild<QToolBar*>(QStringLiteral("tbrShortCuts"));
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
  QStringList checked;
  QTimer::singleShot(0, [&checked] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (menu == nullptr) return;
    for (QAction* item : menu->actions())
      if (item->isChecked()) checked << item->text();
    menu->setActiveAction(menu->actions().value(2));
    QTest::keyClick(menu, Qt::Key_Return);
  });
  emit bar->customContextMenuRequested(QPoint(5, 5));
  EXPECT_EQ(checked, QStringList{QStringLiteral("Captions right")});
  EXPECT_EQ(bar->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
  Close();

  TFrmFiscora2003Main& again = Start({});
  EXPECT_EQ(again.findChild<QToolBar*>(QStringLiteral("tbrShortCuts"))->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
}

// The guide's height in the dual layout, as the user dragged the splitter
// to, is what each later start shows: the menu bar and the tool bar that
// take their height after the layout is arranged take it from the forms.
TEST_F(ReturnWindow, TheDualLayoutsGuideComesBackAtTheHeightTheUserLeftIt) {
  const shellwindowtest::fs::path path = SaveNewReturn("Dual.S03");
  layoutMode_ = kLayoutDual;
  TFrmFiscora2003Main& window = Start({path.string()});
  shellwindowtest::Settle();
  TInterviewHost& host = shellwindowtest::Interview(window);
  ASSERT_EQ(host.Layouts().LayoutIndex(), kLayoutDual);
  auto* splitter = host.findChild<QSplitter*>(QStringLiteral("splGuidepost"));
  ASSERT_NE(splitter, nullptr);
  QWidget* handle = splitter->handle(1);
  const QPoint grip(handle->width() / 2, handle->height() / 2);
  QTest::mousePress(handle, Qt::LeftButton, {}, grip);
  QTest::mouseMove(handle, grip - QPoint(0, 40));
  QTest::mouseRelease(handle, Qt::LeftButton, {}, grip - QPoint(0, 40));
  shellwindowtest::Settle();
  const int left = host.PageControl().height();
  ASSERT_EQ(host.Layouts().Table()[kLayoutDual].GuidepostHeight, left) << "the drag was not kept";
  Close();

  for (int start = 1; start <= 2; ++start) {
    SCOPED_TRACE(start);
    TFrmFiscora2003Main& again = StartAsTheMainBlock({path.string()});
    TInterviewHost& restarted = shellwindowtest::Interview(again);
    ASSERT_EQ(restarted.Layouts().LayoutIndex(), kLayoutDual);
    EXPECT_EQ(restarted.PageControl().height(), left);
    Close();
  }
}

}  // namespace
