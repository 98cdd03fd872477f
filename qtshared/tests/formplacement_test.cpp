/*
 * Saves window and tool bar state to a registry-backed ini file, restores it and compares. The
 * form tests fill one section, either by saving a widget or value by value, then restore it into a
 * widget and check its bounds, its state and what a later save writes. State is stored as 0 for
 * normal, 1 for minimised and 2 for maximised, with the normal bounds kept apart from the
 * maximised ones. One test writes the hive file itself, to feed in damaged content. The screen
 * fitting is also tested alone, as a plain calculation on rectangles.
 */
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QScreen>
#include <QStyle>
#include <QToolBar>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "base/regini.h"
#include "platform/registry.h"
#include "platform/testing/temphome.h"
#include "qtshared/formplacement.h"
#include "qtshared/testing/widgetapp.h"

namespace {

// GoogleTest builds a new fixture for each test, so a section written by one test is not there for
// the next.
class FormPlacement : public ::testing::Test {
 protected:
  // Bound first, since a QWidget may only be made once the application exists.
  QApplication& app_ = TestWidgetApplication();
  // Declared before ini_, so it is set up earlier and destroyed later; the hive that the
  // damaged-hive test writes lies under its Config folder.
  platform::testing::TempHome home_;
  // Sections are subkeys of this key. The hive text names the same path without the leading
  // backslash.
  TRegIniFile ini_{"\\Software\\Orvane\\PlacementTest"};
};

// Create is the switch for a restore: when it is missing or false, the call returns false and
// neither bounds nor visibility change, even though visibility is forced here.
TEST_F(FormPlacement, WithoutCreateTheFormIsUntouched) {
  QWidget form;
  form.setGeometry(10, 20, 300, 200);
  EXPECT_FALSE(RestoreFormPlacement(&form, ini_, "Missing", true));
  SaveFormPlacement(nullptr, ini_, "NoForm");
  // A lone bound in the section must not be applied while Create is false.
  ini_.WriteInteger("NoForm", "Left", 500);
  // The default is true, so reading false proves that saving a null form stored Create as false.
  EXPECT_FALSE(ini_.ReadBool("NoForm", "Create", true));
  EXPECT_FALSE(RestoreFormPlacement(&form, ini_, "NoForm", true));
  EXPECT_EQ(form.geometry(), QRect(10, 20, 300, 200));
  EXPECT_FALSE(form.isVisible());
}

// The force argument only adds visibility: a form stored hidden stays hidden with false and is
// shown with true, with the same bounds both times.
TEST_F(FormPlacement, NormalFormRoundTripAndForceVisible) {
  {
    QWidget form;
    form.setGeometry(40, 50, 320, 240);
    SaveFormPlacement(&form, ini_, "Normal");  // hidden
  }
  EXPECT_EQ(ini_.ReadString("Normal", "Visible", ""), "0");
  EXPECT_EQ(ini_.ReadString("Normal", "Width", ""), "320");
  QWidget hidden;
  EXPECT_TRUE(RestoreFormPlacement(&hidden, ini_, "Normal", false));
  EXPECT_FALSE(hidden.isVisible());
  EXPECT_EQ(hidden.geometry(), QRect(40, 50, 320, 240));
  QWidget shown;
  EXPECT_TRUE(RestoreFormPlacement(&shown, ini_, "Normal", true));
  EXPECT_TRUE(shown.isVisible());
  EXPECT_EQ(shown.geometry(), QRect(40, 50, 320, 240));
}

// A maximised form stores two sets of bounds: Left to Height hold 60, 70, 400, 300 from before it
// was maximised, MaxWidth and MaxHeight its size on the screen.
TEST_F(FormPlacement, MaximisedFormKeepsItsNormalBounds) {
  QSize maximisedSize;
  {
    QWidget form;
    form.setGeometry(60, 70, 400, 300);
    form.showMaximized();
    // Read back after maximising because the window system picks this size, so no fixed number
    // could be expected.
    maximisedSize = form.size();
    SaveFormPlacement(&form, ini_, "Max");
  }
  EXPECT_EQ(ini_.ReadInteger("Max", "State", -1), 2);
  EXPECT_EQ(ini_.ReadInteger("Max", "Left", -1), 60);
  EXPECT_EQ(ini_.ReadInteger("Max", "Width", -1), 400);
  EXPECT_EQ(ini_.ReadInteger("Max", "MaxWidth", -1), maximisedSize.width());
  EXPECT_EQ(ini_.ReadInteger("Max", "MaxHeight", -1), maximisedSize.height());

  // The restored form must know its normal bounds while maximised, or the save into Again would
  // store the maximised size as the normal one.
  QWidget restored;
  ASSERT_TRUE(RestoreFormPlacement(&restored, ini_, "Max", false));
  EXPECT_TRUE(restored.isMaximized());
  EXPECT_EQ(restored.size(), maximisedSize);
  EXPECT_EQ(restored.normalGeometry(), QRect(60, 70, 400, 300));
  SaveFormPlacement(&restored, ini_, "Again");  // the next save still has the normal bounds
  EXPECT_EQ(ini_.ReadInteger("Again", "Width", -1), 400);
  EXPECT_EQ(ini_.ReadInteger("Again", "Top", -1), 70);
}

// The window system sizes a maximised window: stored maximised bounds that
// differ from its choice, or lie on no screen, leave the form maximised on
// its screen with its normal bounds kept for the next save.
TEST_F(FormPlacement, MaximisedBoundsChooseTheScreenAndKeepTheNormalBounds) {
  QScreen* screen = QGuiApplication::primaryScreen();
  ASSERT_NE(screen, nullptr);
  // The first position lies near the screen's corner, the second on no screen; both must give the
  // same result.
  for (const QPoint maxPosition : {QPoint(15, 25), QPoint(-100000, -100000)}) {
    ini_.WriteBool("Placed", "Create", true);
    ini_.WriteInteger("Placed", "State", 2);
    ini_.WriteInteger("Placed", "Left", 30);
    ini_.WriteInteger("Placed", "Top", 40);
    ini_.WriteInteger("Placed", "Width", 200);
    ini_.WriteInteger("Placed", "Height", 100);
    ini_.WriteInteger("Placed", "MaxLeft", maxPosition.x());
    ini_.WriteInteger("Placed", "MaxTop", maxPosition.y());
    ini_.WriteInteger("Placed", "MaxWidth", 500);
    ini_.WriteInteger("Placed", "MaxHeight", 350);
    QWidget restored;
    ASSERT_TRUE(RestoreFormPlacement(&restored, ini_, "Placed", true));
    EXPECT_TRUE(restored.isMaximized()) << maxPosition.x();
    EXPECT_EQ(restored.screen(), screen);
    EXPECT_EQ(restored.normalGeometry(), QRect(30, 40, 200, 100));
    // Saving over the section that was just read shows that a restore followed by a save does not
    // wear the normal bounds away: Width is still 200 and Top still 40.
    SaveFormPlacement(&restored, ini_, "Placed");
    EXPECT_EQ(ini_.ReadInteger("Placed", "Width", -1), 200);
    EXPECT_EQ(ini_.ReadInteger("Placed", "Top", -1), 40);
  }
}

// A minimised form stores its normal size and a maximised position but no maximised size, so a
// reader must cope with MaxWidth and MaxHeight being absent.
TEST_F(FormPlacement, MinimisedFormHasNoMaximisedSize) {
  {
    QWidget form;
    form.setGeometry(80, 90, 250, 150);
    form.show();
    form.setWindowState(Qt::WindowMinimized);
    SaveFormPlacement(&form, ini_, "Min");
  }
  EXPECT_EQ(ini_.ReadInteger("Min", "State", -1), 1);
  EXPECT_EQ(ini_.ReadInteger("Min", "Height", -1), 150);
  // The value's size is asked for, not its number: 0 means that nothing is stored, which a stored
  // number could not be confused with.
  EXPECT_NE(ini_.GetValueSize("Min", "MaxLeft"), 0);
  EXPECT_EQ(ini_.GetValueSize("Min", "MaxWidth"), 0);
  EXPECT_EQ(ini_.GetValueSize("Min", "MaxHeight"), 0);
  QWidget restored;
  ASSERT_TRUE(RestoreFormPlacement(&restored, ini_, "Min", false));
  // Visible without being forced, because the form was shown when it was saved.
  EXPECT_TRUE(restored.isVisible());
  EXPECT_TRUE(restored.isMinimized());
  EXPECT_EQ(restored.normalGeometry().size(), QSize(250, 150));
}

// A start with a damaged hive: the form restores its placement and the
// close saves it. A stored bound no window can have (each at the ends of
// the integers) gives the form its default placement; a key nested far too
// deep is dropped. Either way the hive written is sane.
TEST_F(FormPlacement, ADamagedHiveStartsWithTheDefaultPlacementAndIsWrittenSane) {
  // Builds one value line of the hive: Left with 40 gives "Left"=sz:"40%00". The number is 64 bits
  // wide and is written as text.
  const auto value = [](const std::string& name, std::int64_t number) {
    return "\"" + name + "\"=sz:\"" + std::to_string(number) + "%00\"\n";
  };
  // Builds the header of a nested key; a depth of 2 ends in Deep\k\k.
  const auto deepKey = [](int depth) {
    std::string line = "[Software\\Orvane\\PlacementTest\\Deep";
    for (int i = 0; i < depth; ++i) line += "\\k";
    return line + "]\n";
  };
  // The two rectangles differ in all four numbers, so the result tells whether the stored bounds
  // or the form's own were used.
  const QRect stored(40, 50, 320, 240);
  const QRect defaultBounds(100, 110, 300, 200);
  const std::vector<std::pair<std::string, int>> normal = {
      {"Left", stored.x()}, {"Top", stored.y()}, {"Width", stored.width()}, {"Height", stored.height()}};
  const std::vector<std::pair<std::string, int>> maximised = {
      {"MaxLeft", 0}, {"MaxTop", 0}, {"MaxWidth", 640}, {"MaxHeight", 480}};
  struct Case {
    std::string what;
    std::string hive;
    bool maximised;
    QRect expected;  // the normal bounds the form gets
  };
  std::vector<Case> cases;
  // Writes a whole Start section with at most one bound replaced by the damaged value; a name that
  // matches no bound leaves them all intact.
  const auto section = [&](int state, const std::string& damagedName, std::int64_t damagedValue) {
    std::string text =
        "[Software\\Orvane\\PlacementTest\\Start]\n" + value("Create", 1) + value("Visible", 0) + value("State", state);
    for (const auto& list : {normal, maximised}) {
      for (const auto& [name, number] : list) text += value(name, name == damagedName ? damagedValue : number);
    }
    return text;
  };
  // Two extremes for each of eight bounds give 16 cases. A bad normal bound makes the form keep
  // its default bounds; a bad maximised bound still leaves it maximised, with the stored normal
  // bounds.
  for (const std::int64_t extreme : {std::int64_t{INT32_MAX}, std::int64_t{INT32_MIN}}) {
    for (const auto& [name, number] : normal) {
      cases.push_back({name + " " + std::to_string(extreme), section(0, name, extreme), false, defaultBounds});
    }
    for (const auto& [name, number] : maximised) {
      cases.push_back({name + " " + std::to_string(extreme), section(2, name, extreme), true, stored});
    }
  }
  for (const int depth : {20000, 100000}) {
    cases.push_back(
        {"a key " + std::to_string(depth) + " levels deep", deepKey(depth) + section(0, "", 0), false, stored});
  }

  const std::filesystem::path hive = home_.Config() / "Orvane" / "current-user.reg";
  std::filesystem::create_directories(hive.parent_path());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The temporary stream is closed at the end of this statement, so the hive is complete on disk
    // before the restore reads it.
    std::ofstream(hive, std::ios::binary | std::ios::trunc) << c.hive;
    {
      QWidget form;
      // Set before the restore, as these are the bounds that remain when the stored ones are
      // refused.
      form.setGeometry(defaultBounds);
      // Shown as a start shows it: the close then stores it visible, a change
      // that writes the hive anew.
      ASSERT_TRUE(RestoreFormPlacement(&form, ini_, "Start", true));
      EXPECT_EQ(form.isMaximized(), c.maximised);
      // The normal geometry is compared when there is one, since a maximised form's current
      // geometry is that of the screen; otherwise the current geometry counts.
      EXPECT_EQ(form.normalGeometry().isValid() ? form.normalGeometry() : form.geometry(), c.expected);
      SaveFormPlacement(&form, ini_, "Start");
    }
    // A separate store reads the file afresh. Each level of the deep key takes two characters, so
    // 100000 levels alone would need 200000 bytes, well over the limit of 65536 checked below.
    platform::RegistryStore written(hive);
    EXPECT_FALSE(written.Damaged());
    EXPECT_LT(std::filesystem::file_size(hive), 64u * 1024);
    EXPECT_FALSE(written.KeyExists("Software\\Orvane\\PlacementTest\\Deep\\k"));
    EXPECT_EQ(ini_.ReadInteger("Start", "Left", -1), c.expected.x());
    EXPECT_EQ(ini_.ReadInteger("Start", "Width", -1), c.expected.width());
  }
}

// Bounds kept from a run on another screen, or from a window maximised at
// its first start, come back on a screen with room above for the title bar.
TEST(BoundsOnScreen, TheInsideAndItsTitleBarLieOnAScreen) {
  // Two screens side by side, the second smaller. The screen with the larger share of the window
  // wins: at x 1200 and 600 wide, 80 columns lie on the first and 520 on the second, so the left
  // edge moves to 1280. Off the right edge, 1280 - 400 gives 880. A window that is too tall gets
  // 1024 - 30 = 994. Centring leaves out the title bar: (1280 - 400) / 2 = 440 across and 30 +
  // (994 - 300) / 2 = 377 down.
  const QList<QRect> screens{QRect(0, 0, 1280, 1024), QRect(1280, 0, 1000, 800)};
  constexpr int kTitleBar = 30;
  const struct {
    const char* what;
    QRect bounds;
    QRect expected;
  } cases[] = {
      {"well inside stays", QRect(100, 200, 800, 600), QRect(100, 200, 800, 600)},
      {"at the corner: moved below its title bar", QRect(0, 0, 800, 600), QRect(0, 30, 800, 600)},
      {"above the screen", QRect(50, -200, 400, 300), QRect(50, 30, 400, 300)},
      {"off the right edge", QRect(1000, 100, 400, 300), QRect(880, 100, 400, 300)},
      {"mostly on the second screen", QRect(1200, 5, 600, 400), QRect(1280, 30, 600, 400)},
      {"taller than the screen: shrunk", QRect(10, 10, 900, 2000), QRect(10, 30, 900, 994)},
      {"on no screen: centred on the first", QRect(5000, 5000, 400, 300), QRect(440, 377, 400, 300)},
  };
  for (const auto& c : cases) EXPECT_EQ(BoundsOnScreen(c.bounds, screens, kTitleBar), c.expected) << c.what;
}

// Normal bounds stored at 0, 0 would put the title bar above the screen, which shows only once the
// form leaves the maximised state.
TEST_F(FormPlacement, AWindowRestoredFromMaximisedShowsItsTitleBar) {
  ini_.WriteBool("Corner", "Create", true);
  ini_.WriteInteger("Corner", "State", 2);
  ini_.WriteInteger("Corner", "Left", 0);
  ini_.WriteInteger("Corner", "Top", 0);
  ini_.WriteInteger("Corner", "Width", 400);
  ini_.WriteInteger("Corner", "Height", 300);
  QWidget restored;
  ASSERT_TRUE(RestoreFormPlacement(&restored, ini_, "Corner", true));
  ASSERT_TRUE(restored.isMaximized());
  restored.showNormal();
  const QRect work = restored.screen()->availableGeometry();
  // In Qt, geometry() leaves out the window frame, so the title bar lies above its top and that
  // much room must be free there.
  const int titleBar = restored.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &restored);
  EXPECT_GE(restored.geometry().top(), work.top() + titleBar) << "the title bar above the window is on the screen";
  EXPECT_TRUE(work.contains(restored.geometry()));
  EXPECT_EQ(restored.geometry().size(), QSize(400, 300));
}

// Caption mode 0 shows icons only and mode 2 puts the text under the icon. A section without
// values changes neither the mode nor the visibility.
TEST_F(FormPlacement, ToolBarVisibilityAndCaptions) {
  QMainWindow window;
  QToolBar* bar = window.addToolBar("Tools");
  // Read before its window shows, a bar with nothing stored stays shown.
  RestoreToolBar(bar, ini_, "Empty");
  // A bar does not count as visible until its window is shown, so the restore above must not take
  // that for a wish to hide it.
  window.show();
  EXPECT_TRUE(bar->isVisible());
  SetToolBarCaptionMode(bar, 1);
  SaveToolBar(bar, ini_, "Bar");
  EXPECT_EQ(ini_.ReadInteger("Bar", "CaptionState", -1), 1);
  EXPECT_TRUE(ini_.ReadBool("Bar", "Visible", false));
  ini_.WriteInteger("Bar", "CaptionState", 2);
  ini_.WriteBool("Bar", "Visible", false);
  RestoreToolBar(bar, ini_, "Bar");
  EXPECT_EQ(GetToolBarCaptionMode(bar), 2);
  EXPECT_EQ(bar->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
  EXPECT_FALSE(bar->isVisible());
  RestoreToolBar(bar, ini_, "Empty");  // nothing stored: unchanged
  EXPECT_EQ(GetToolBarCaptionMode(bar), 2);
  SetToolBarCaptionMode(bar, 0);
  EXPECT_EQ(bar->toolButtonStyle(), Qt::ToolButtonIconOnly);
}

// The inner edit is a grandchild of the panel, so the call has to reach past the direct children,
// both when disabling and when enabling again.
TEST_F(FormPlacement, EnableControlsReachesEveryChild) {
  QWidget panel;
  auto* label = new QLabel("Name", &panel);
  auto* edit = new QLineEdit(&panel);
  auto* group = new QGroupBox("Group", &panel);
  auto* inner = new QLineEdit(group);
  EnableControls(&panel, false);
  for (QWidget* widget : {&panel, static_cast<QWidget*>(label), static_cast<QWidget*>(edit),
                          static_cast<QWidget*>(group), static_cast<QWidget*>(inner)})
    EXPECT_FALSE(widget->isEnabled()) << widget->metaObject()->className();
  // A colour asked for without a group comes from the palette's current group, so equality means
  // that the box's caption has its disabled colour.
  EXPECT_EQ(group->palette().color(QPalette::WindowText),
            group->palette().color(QPalette::Disabled, QPalette::WindowText));
  EnableControls(&panel, true);
  EXPECT_TRUE(inner->isEnabled());
  EXPECT_TRUE(label->isEnabled());
}

}  // namespace
