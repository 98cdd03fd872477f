/*
 * Plays a user's session against the real main window: builder functions return steps, each a
 * description with a function to perform, and nothing happens until Run performs them in order.
 * After each step Run lets the window catch up, turns exceptions and unexpected dialogs into
 * failures, and stops at a failed step unless it is a check. Boxes are found by comparing a TBox
 * with the field frames of a browser's page, then scrolled to, clicked and typed into. A modal
 * dialog holds up the command that opens it, so its answer is armed beforehand, and one answer may
 * arm the next. StartWindow has to come before any step that uses the window.
 */
#include "app/tests/journeys/journey.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QCompleter>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QWheelEvent>
#include <optional>

#include "app/fields/qt/dlgmemo.h"
#include "app/help/qt/dlgtip.h"
#include "app/help/testing/quietstart.h"
#include "app/help/tipofday.h"
#include "app/host/forminfront.h"
#include "app/interview/qt/interviewpane.h"
#include "app/lib/controls/qt/pixelrect.h"
#include "app/lib/controls/qt/tasklistwidget.h"
#include "app/lib/entry/qt/popuplistbox.h"
#include "app/lib/events/qt/postedmessage.h"
#include "app/lib/text/qt/screentext.h"
#include "app/program/features.h"
#include "app/program/startfonts.h"
#include "app/shell/forms/formtabs.h"
#include "app/shell/forms/qt/browsertabview.h"
#include "app/shell/layouts/layouts.h"
#include "app/shell/navigator/qt/navigatorpanel.h"
#include "app/shell/navigator/qt/tasklist.h"
#include "app/shell/qt/program/mainwindow.h"
#include "app/shell/qt/program/testing/caughtup.h"
#include "app/tests/journeys/virtualdisplay.h"
#include "app/viewer/browser/htmlbrowser.h"
#include "app/viewer/browser/htmledit.h"
#include "app/viewer/frames/fieldframe.h"
#include "app/viewer/view/devicefonts.h"
#include "base/appkey.h"
#include "base/regini.h"
#include "framework/fieldref.h"
#include "framework/module/windowmessages.h"
#include "framework/pageformat/pagefield.h"
#include "platform/testing/programfolder.h"
#include "qtshared/testing/guardedwait.h"
#include "qtshared/testing/modaldriver.h"
#include "qtshared/testing/widgetapp.h"
#include "testpaths.h"

namespace journeys {

namespace {

// How long a step gives a menu to open before it clicks again, as a user
// does, or the file name box to take the focus before it goes on noting the
// wait; a wait that must succeed takes the tests' one guard.
constexpr int kMenuWaitMs = 5000;
// How long a file dialog may take to read its folder and take the name.
constexpr int kFileDialogWaitMs = 10000;

// The virtual X server lives from the first journey to the end of the
// program; registered before the application's environment, it is torn down
// after it.
class DisplayEnvironment : public ::testing::Environment {
 public:
  void TearDown() override { display_.reset(); }
  // The display starts with this member, when the environment object is made, and not in a SetUp.
  // JourneyApplication relies on that: the display has to exist before the application connects to
  // it.
  std::unique_ptr<TVirtualDisplay> display_ = std::make_unique<TVirtualDisplay>();
};

QApplication& JourneyApplication() {
  // The static's initializer runs once for the whole program, however many journeys are made.
  // googletest owns the environment from then on and deletes it.
  static const bool started = [] {
    ::testing::AddGlobalTestEnvironment(new DisplayEnvironment);
    return true;
  }();
  (void)started;
  return TestWidgetApplication();
}

// Lists the captions for failure messages; separators are left out because they have nothing to
// read.
QString Captions(const QList<QAction*>& actions) {
  QStringList names;
  for (QAction* action : actions)
    if (!action->isSeparator()) names << Plain(action->text());
  return names.join(QStringLiteral(", "));
}

// Searches depth first and tests an entry before its children, so the first match in the tree's
// reading order wins. A prefix is enough, which means a short text can hit an earlier entry than
// the one meant. The parent itself is not tested, so callers pass the invisible root.
QTreeWidgetItem* FindItem(QTreeWidgetItem* parent, const QString& prefix) {
  for (int i = 0; i < parent->childCount(); ++i) {
    QTreeWidgetItem* child = parent->child(i);
    if (child->text(0).startsWith(prefix)) return child;
    if (QTreeWidgetItem* found = FindItem(child, prefix)) return found;
  }
  return nullptr;
}

// Lists parents before their children in one flat list, the order in which FindItem searches, so a
// failure message shows what the search saw.
QStringList ItemTexts(QTreeWidgetItem* parent) {
  QStringList texts;
  for (int i = 0; i < parent->childCount(); ++i) {
    texts << parent->child(i)->text(0);
    texts << ItemTexts(parent->child(i));
  }
  return texts;
}

// Compares form, field, row and kind. The copy, Spouse and Aspect of the box play no part: which
// copy is found depends on the page the browser shows. The mask strips the bits of the frame's
// Kind that do not tell number, text and choice apart.
bool Matches(const TFieldFrame& frame, const TBox& box) {
  return frame.FieldRef.Form == box.Group && frame.FieldRef.Field == box.Field && frame.FieldRef.Row == box.Row &&
         (frame.FieldRef.Kind & kQRefKindMask) == box.Kind;
}

// Returns null when the page has no such box. Frames that are not fields fail the cast and are
// skipped. The frame belongs to the browser's viewer, so callers look it up again after a scroll
// or a queued redraw instead of keeping it.
TFieldFrame* FindFrame(THTMLBrowser& browser, const TBox& box) {
  for (TBasicFrame* frame : browser.Viewer().CursorMatrix)
    if (auto* field = dynamic_cast<TFieldFrame*>(frame); field != nullptr && Matches(*field, box)) return field;
  return nullptr;
}

// The frame's rectangle in the browser's viewport.
QRect ViewportRect(THTMLBrowser& browser, TFieldFrame& frame) {
  // The page rectangle's Right and Bottom lie one past the last pixel, while a QRect made from two
  // points includes both, hence the minus 1. Left 10 and Right 30 give pixels 10 to 29, 20 wide. A
  // Top of 500 on a page scrolled by 450 lands at 50.
  const TFrameRect page = frame.GetPageRect();
  const TFramePoint scroll = browser.ScrollPosition();
  return QRect(QPoint(page.Left - scroll.X, page.Top - scroll.Y),
               QPoint(page.Right - scroll.X - 1, page.Bottom - scroll.Y - 1));
}

// Positive notches turn the wheel up, towards the top of the page. Qt counts 120 units to a notch,
// so -2 sends -240. The event is handled before sendEvent returns.
void Wheel(QWidget& widget, int notches) {
  const QPoint at = widget.rect().center();
  QWheelEvent event(at, widget.mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(&widget, &event);
}

// A message box is known by what it says, any other dialog by its title.
QString DialogText(QWidget& dialog) {
  if (auto* box = qobject_cast<QMessageBox*>(&dialog)) return box->text();
  return dialog.windowTitle();
}

// What the step waited for in vain without failing by it (a window that
// never became active, a box that never took the focus): should the step
// fail, its failure says so, as the likely cause.
std::vector<std::string>& MissedWaits() {
  // One list serves the whole program, so Run empties it at its start and after each step;
  // otherwise a wait missed in one journey would be blamed in the next.
  static std::vector<std::string> missed;
  return missed;
}
// Records the miss without failing the test. The text is shown only if the step fails for some
// other reason.
void NoteUnless(bool reached, const std::string& what) {
  if (!reached) MissedWaits().push_back(what);
}
std::string MissedWaitsText() {
  std::string text;
  for (const std::string& what : MissedWaits()) text += "\nwaited in vain for " + what;
  return text;
}

// Closes a dialog nobody expected: No where it offers it (so nothing is
// saved behind the test's back), else Escape.
void Dismiss(QWidget& dialog) {
  if (auto* box = qobject_cast<QMessageBox*>(&dialog))
    if (QAbstractButton* no = box->button(QMessageBox::No)) {
      no->click();
      return;
    }
  // A message box without a No button ends here too, since QMessageBox is a QDialog.
  if (auto* plain = qobject_cast<QDialog*>(&dialog)) plain->reject();
  else dialog.close();
}

}  // namespace

// The release goes to the widget pressed, as the window system's grab of
// the mouse sends it, at the place of the screen the press was.
void ClickAsAUser(QWidget& widget, QPoint point) {
  // The place on screen is taken before the press, because the press may move the widget. With the
  // button at screen x 400, a press at its own x 10 is at 410; if the press shifts the button to
  // 420, the release falls at -10, outside it, just as it would for a user.
  const QPoint onScreen = widget.mapToGlobal(point);
  // Settling runs whatever the press set off, which may delete the widget. The guarded pointer
  // then reads null and no release is sent.
  const QPointer<QWidget> pressed(&widget);
  QTest::mousePress(&widget, Qt::LeftButton, {}, point);
  Journey::Settle();
  if (pressed.isNull()) return;
  QTest::mouseRelease(pressed.data(), Qt::LeftButton, {}, pressed->mapFromGlobal(onScreen));
}

QString Plain(QString caption) {
  // Every ampersand goes, a doubled one included, and a shortcut after a tab is cut:
  // "&Save\tCtrl+S" becomes "Save".
  caption.remove(QLatin1Char('&'));
  const qsizetype tab = caption.indexOf(QLatin1Char('\t'));
  return tab < 0 ? caption : caption.left(tab);
}

// Both captions are stripped, so a caller may write the ampersand or leave it out. The rest has to
// match in full and in case, the dots of "Open..." included. Hidden and disabled actions are
// returned as well; callers that mind have to ask.
QAction* FindAction(const QList<QAction*>& actions, const QString& caption) {
  for (QAction* action : actions)
    if (Plain(action->text()) == Plain(caption)) return action;
  return nullptr;
}

QAction* MenuBarEntry(TFrmFiscora2003Main& window, const QString& caption) {
  return FindAction(window.menuBar()->actions(), caption);
}

// Hidden buttons are passed over, since a dialog may hold ones it does not show. A disabled button
// is still returned.
QAbstractButton* FindButton(QWidget& widget, const QString& caption) {
  for (QAbstractButton* button : widget.findChildren<QAbstractButton*>())
    if (button->isVisible() && Plain(button->text()) == Plain(caption)) return button;
  return nullptr;
}

// True means that a button was found and sent a click, not that the click did anything. The return
// only compares the pointer, so it does not reach into a button the click may have destroyed along
// with its dialog.
bool ClickButton(QWidget& widget, const QString& caption) {
  QAbstractButton* button = FindButton(widget, caption);
  if (button != nullptr) QTest::mouseClick(button, Qt::LeftButton);
  return button != nullptr;
}

// The field number is narrowed to 16 bits, so it has to fit. Kind must be right as well: Matches
// compares it, so a number box asked for as a text box is not found. Row, Spouse and Aspect keep
// TBox's defaults until the helpers below set them.
TBox NumberBox(const TGroupShape& group, std::int32_t field, std::uint8_t copy) {
  return {group.Index, static_cast<std::int16_t>(field), kQRefNumber, copy};
}
TBox TextBox(const TGroupShape& group, std::int32_t field, std::uint8_t copy) {
  return {group.Index, static_cast<std::int16_t>(field), kQRefText, copy};
}
TBox ChoiceBox(const TGroupShape& group, std::int32_t field, std::uint8_t copy) {
  return {group.Index, static_cast<std::int16_t>(field), kQRefChoice, copy};
}
TBox InFirstRow(TBox box) { return InRow(box, 0); }
// The box is a copy, so the caller's own stays as it was and can be reused for another row. Rows
// count from 0.
TBox InRow(TBox box, std::int16_t row) {
  box.Row = row;
  return box;
}
TBox OfSpouse(TBox box) {
  box.Spouse = true;
  return box;
}
namespace {
TBox WithAspect(TBox box, TAspect aspect) {
  box.Aspect = aspect;
  return box;
}
}  // namespace
TBox TapeOf(TBox box) { return WithAspect(box, TAspect::Tape); }
TBox MemoOf(TBox box) { return WithAspect(box, TAspect::Memo); }
TBox OverrideOf(TBox box) { return WithAspect(box, TAspect::Override); }
TBox ReviewMarkOf(TBox box) { return WithAspect(box, TAspect::ReviewMark); }

// The journey's one modal driver watches from its start to its end: the
// handler armed for the next modal dialog answers it, any other dialog is
// recorded and closed, so a journey never hangs on a question it did not
// expect.
Journey::Journey() : app_(JourneyApplication()), dialogs_(std::make_unique<qttesting::TModalDriver>()) {
  dialogs_->WatchUntilGone().CloseOthersWith(Dismiss);
}

Journey::~Journey() {
  // The window goes while the other members still exist: closing may raise a question the modal
  // driver has to answer, and the window's font callback reaches fonts_ through this object.
  // Settling in between lets work queued by the close run against a living window.
  if (window_) {
    window_->close();
    Settle();
    window_.reset();
  }
}

// The order matters: the old window goes, the settings are written, then the fonts and the new
// window are made, and the start message is posted once the window is on screen. The returned
// reference is good until the next StartWindow or the end of the journey.
TFrmFiscora2003Main& Journey::StartWindow(std::vector<std::string> arguments, TStartChoices choices) {
  // A window started again replaces the last, which goes first, as a
  // program's window goes with its process (and with it its channel).
  if (window_) {
    window_->close();
    Settle();
    window_.reset();
  }
  help::testing::QuietStart(AppRegistryKey());
  {
    // Written after QuietStart, so that the caller's choices win where both set the same value.
    // The braces end the settings object before the window is constructed.
    TRegIniFile settings(AppRegistryKey());
    WriteLayoutMode(settings, choices.Layout);
    settings.WriteBool(ids::kUpdateSection, ids::kAutomaticUpdatesValue, choices.AutomaticUpdates);
    if (choices.TipOfTheDay) {
      settings.WriteBool(help::kTipSection, help::kTipShowOnStartupValue, true);
      // Makes the tip due: if today is day 100, the last day shown is stored as 99.
      settings.WriteInteger(help::kTipSection, help::kTipShowTodayValue, help::TodayDayNumber() - 1);
    }
  }
  // As the program's main block names the application.
  QApplication::setApplicationDisplayName(QStringLiteral("Fiscora 2003"));
  // Its fonts are read on a thread while it loads its modules, as there.
  fonts_ = std::make_unique<TStartFonts>();
  fonts_->ApplicationMade();
  window_ =
      std::make_unique<TFrmFiscora2003Main>(std::move(arguments), nullptr, platform::testing::ProgramFolder().string(),
                                            ProgramFeatures(), [this] { fonts_->Await(); });
  window_->setGeometry(0, 0, choices.Width, choices.Height);
  window_->show();
  EXPECT_TRUE(qttesting::WaitForWindowExposed(window_.get()));
  window_->activateWindow();
  // postEvent takes ownership of the message, which therefore has to come from new. The Settle
  // below delivers it, so the module load error is read only after the start has been handled.
  QCoreApplication::postEvent(window_.get(), new TPostedMessage(msg::kStart, 0, 0));
  Settle();
  EXPECT_TRUE(window_->ModuleLoadError().empty()) << window_->ModuleLoadError();
  return *window_;
}

// Throws rather than returning null; Run catches it and reports the step as failed. Code that can
// do without a window asks OpenWindowServices, which returns null instead.
TFrmFiscora2003Main& Journey::Window() {
  if (!window_) throw std::logic_error("the journey started no window");
  return *window_;
}

// Asks the X server for the title by the window's id, since Qt's windowTitle would only give back
// what the program set. A dead or missing xprop yields a text that no expected title equals.
QString Journey::ShownTitle() {
  QProcess xprop;
  xprop.start(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(Window().winId()),
                                        QStringLiteral("-notype"), QStringLiteral("_NET_WM_NAME")});
  if (!xprop.waitForFinished(5000)) return QStringLiteral("<xprop did not answer>");
  // _NET_WM_NAME = "title"
  const QString line = QString::fromUtf8(xprop.readAllStandardOutput()).trimmed();
  const qsizetype open = line.indexOf(QLatin1Char('"'));
  // From _NET_WM_NAME = "Jones.S03" the part after the first quote is taken and the closing quote
  // chopped, leaving Jones.S03. A line without a quote is returned whole, so that the failure
  // shows it.
  return open < 0 ? line : line.mid(open + 1).chopped(1);
}

IKBServices* Journey::OpenWindowServices() { return window_ ? &window_->Services() : nullptr; }

// Looked up afresh at each call, because a step can bring another tab to the front.
THTMLBrowser& Journey::FrontBrowser() {
  THTMLBrowser* browser = Window().FormInFront().Browser();
  if (browser == nullptr) throw std::runtime_error("no page is in front");
  return *browser;
}

void Journey::Settle() {
  // CatchUp returns the name of what it was still waiting for, or an empty text once the window is
  // idle. The failure does not throw or return early in the caller, but Run counts it against the
  // step being performed.
  const std::string waited = shelltesting::CatchUp(qttesting::kWaitGuardMs);
  if (!waited.empty()) ADD_FAILURE() << "the window did not catch up: waited for " << waited;
}

// Unlike NoteUnless this fails the test at once. The failure is not fatal, so a caller that cannot
// go on has to test the result.
bool Journey::WaitFor(const std::string& what, const std::function<bool()>& condition) {
  if (qttesting::WaitUntil(condition)) return true;
  ADD_FAILURE() << "waited in vain for " << what;
  return false;
}

// The virtual display runs no window manager: when a dialog or menu closes,
// nothing hands the keyboard back to the main window, as a desktop does.
void Journey::ActivateLikeAWindowManager() {
  // While a dialog or a menu is open the keyboard belongs to it, and activating the main window
  // would take it away. A menu that one step opens thus stays open for the next, as
  // RightClickEditedBox and ChooseFromPopUp need.
  if (!window_ || QApplication::activeModalWidget() != nullptr || QApplication::activePopupWidget() != nullptr) return;
  if (QApplication::activeWindow() == window_.get()) return;
  window_->activateWindow();
  // A window that stays inactive shows in the next step that types.
  NoteUnless(qttesting::WaitForWindowActive(window_.get(), 1000), "the main window to become active again");
}

// Gathers what a failure message needs: title, tabs with the front one in brackets, the form in
// front, the focus and a picture of the window. It needs a running test, whose name it uses for
// the picture.
std::string Journey::Describe() {
  if (!window_) return "no window";
  std::string text = "title \"" + window_->windowTitle().toStdString() + "\"; tabs:";
  QTabBar* bar = window_->FormTabControl().tabBar();
  for (int i = 0; i < bar->count(); ++i)
    text +=
        (i == bar->currentIndex() ? " [" : " ") + bar->tabText(i).toStdString() + (i == bar->currentIndex() ? "]" : "");
  if (auto* view = dynamic_cast<TBrowserTabView*>(window_->Tabs().FrontView()))
    text += "; form in front " + std::to_string(view->GetPosition().FormNo) + " copy " +
            std::to_string(view->GetPosition().Slip);
  if (QWidget* focus = QApplication::focusWidget())
    text += "; focus on " + std::string(focus->metaObject()->className());
  // What the user would see, beside the test programs.
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string shot = std::string(test->test_suite_name()) + "." + test->name();
  // Parameterized tests have slashes in their names, which would be read as folders:
  // "Set/Case.Opens/0" is saved as "Set_Case.Opens_0.png". A second failure in the same test
  // overwrites the first picture.
  for (char& c : shot)
    if (c == '/') c = '_';
  // The picture goes into "tests" beside the program folder: /out/bin gives /out/tests. If it
  // cannot be saved, the description just leaves it out.
  const std::filesystem::path path = std::filesystem::path(FISCORA_BIN_DIR).parent_path() / "tests" / (shot + ".png");
  if (window_->grab().save(QString::fromStdString(path.string()))) text += "; the window is drawn in " + path.string();
  return text;
}

// Holds one answer at a time: arming drops an earlier one that was not used. Called from inside an
// answer, it arms for the dialog that follows, which is how chains such as file name, then
// password are built.
void Journey::ArmDialog(std::string what, std::function<void(QWidget&)> answer) {
  dialogs_->Forget();
  armedFor_ = std::move(what);
  dialogs_->ThenAny([answer = std::move(answer)](QWidget& dialog) {
    // The dialog takes the keyboard as it shows, as it does on a desktop.
    if (!dialog.isActiveWindow()) dialog.activateWindow();
    // A missed activation is only noted, and the answer is tried all the same. Settling first lets
    // the dialog finish what it queued on opening, before keys and clicks reach it.
    NoteUnless(qttesting::WaitForWindowActive(&dialog),
               "the dialog \"" + DialogText(dialog).toStdString() + "\" to become active");
    Settle();
    answer(dialog);
  });
}

void Journey::DisarmDialog() { dialogs_->Forget(); }

// Also passes when nothing was armed, as Run calls it after every completed list of steps. After a
// chain it speaks for the answer armed last, because each one replaced the one before.
void Journey::ExpectArmedDialogAnswered() {
  EXPECT_TRUE(dialogs_->Done()) << "no dialog came for: " << armedFor_;
  dialogs_->Forget();
}

namespace {

// Counts every failed part of the current test so far, fatal or not. Run compares the count before
// and after a step, because an ASSERT inside a step only leaves that step's own function and
// returns nothing.
int FailedParts() {
  const ::testing::TestResult* result = ::testing::UnitTest::GetInstance()->current_test_info()->result();
  int failed = 0;
  for (int i = 0; i < result->total_part_count(); ++i) failed += result->GetTestPartResult(i).failed() ? 1 : 0;
  return failed;
}

}  // namespace

// Steps are numbered from 1. If step 3 of 5 fails, steps 4 and 5 are not performed; if step 3 was
// made by Check, they are, and the failure still stands.
void Journey::Run(const std::vector<TStep>& steps) {
  int number = 0;
  MissedWaits().clear();
  for (const TStep& step : steps) {
    ++number;
    SCOPED_TRACE("step " + std::to_string(number) + ": " + step.What);
    const int failedBefore = FailedParts();
    // Cleared for each step, so that a closed dialog is blamed on the step during which it came.
    dialogs_->Rejected.clear();
    try {
      step.Do(*this);
    } catch (const std::exception& error) {
      ADD_FAILURE() << error.what();
    }
    Settle();
    // The step's own waits in vain; what the window manager's stand-in waits
    // for in vain shows in the next step, which types into the window.
    const std::string missed = MissedWaitsText();
    MissedWaits().clear();
    ActivateLikeAWindowManager();
    // These failures are added before the count is compared, so a dialog nobody armed for fails
    // the step even if the step did its work.
    for (const QString& text : dialogs_->Rejected) ADD_FAILURE() << "an unexpected dialog said: " << text.toStdString();
    if (FailedParts() == failedBefore) continue;
    if (step.GoesOn) {
      ADD_FAILURE() << "the check at step " << number << " failed; the journey goes on" << missed << "\n" << Describe();
      continue;
    }
    ADD_FAILURE() << "the journey stopped at step " << number << ": " << step.What << missed << "\n" << Describe();
    // Leaves without asking about an armed answer: the step that would have raised its dialog may
    // never have run, and a second complaint would hide the cause.
    return;
  }
  // An answer may be armed by one step and used by a later one, but only within the same list of
  // steps.
  ExpectArmedDialogAnswered();
}

// The first caption names an entry of the menu bar, the others lead down through its submenus; the
// path must not be empty. With a single caption the menu is just opened and left so.
TStep Menu(std::vector<QString> path) {
  return {"menu " + path.front().toStdString() + " > " + path.back().toStdString(), [path](Journey& journey) {
            QMenuBar* bar = journey.Window().menuBar();
            QAction* top = FindAction(bar->actions(), path.front());
            ASSERT_NE(top, nullptr) << "no menu " << path.front().toStdString()
                                    << " in: " << Captions(bar->actions()).toStdString();
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(top).center());
            QMenu* menu = top->menu();
            ASSERT_NE(menu, nullptr);
            // A window still busy with its start may let the first click go
            // by; a user then clicks again.
            if (!qttesting::WaitUntil([menu] { return menu->isVisible(); }, kMenuWaitMs))
              QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(top).center());
            for (std::size_t i = 1; i < path.size(); ++i) {
              // Each level has to be on screen before its items can be clicked. For the first
              // level this also covers the second click above, which does not wait by itself.
              ASSERT_TRUE(qttesting::WaitUntil([menu] { return menu->isVisible(); }))
                  << path[i - 1].toStdString() << " did not open";
              QAction* item = FindAction(menu->actions(), path[i]);
              ASSERT_NE(item, nullptr) << "no command " << path[i].toStdString()
                                       << " in: " << Captions(menu->actions()).toStdString();
              if (!item->isEnabled()) {
                // The open menus are closed before failing, since a menu left open would take the
                // keys and clicks that follow.
                QTest::keyClick(menu, Qt::Key_Escape);
                if (QMenu* active = qobject_cast<QMenu*>(QApplication::activePopupWidget())) active->close();
                FAIL() << path[i].toStdString() << " is disabled";
              }
              // When the command opens a modal dialog, this click does not return until the dialog
              // has closed. Its answer therefore has to be armed before the menu step begins.
              QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
              if (item->menu() != nullptr) menu = item->menu();
            }
          }};
}

TStep Navigate(const QString& itemText) {
  return {"navigator " + itemText.toStdString(), [itemText](Journey& journey) {
            QTreeWidget& tree = journey.Window().Navigator().Tree();
            QTreeWidgetItem* item = FindItem(tree.invisibleRootItem(), itemText);
            ASSERT_NE(item, nullptr) << "the navigator lists: "
                                     << ItemTexts(tree.invisibleRootItem()).join(QStringLiteral(" | ")).toStdString();
            // Scrolling also opens closed parents. The item's rectangle is read only after
            // settling, because it changes as the rows move.
            tree.scrollToItem(item);
            Journey::Settle();
            QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualItemRect(item).center());
          }};
}

// Takes the first tab whose caption starts so; with several copies of a form open, a bare form
// name reaches the leftmost.
TStep ClickTab(const QString& caption) {
  return {"tab " + caption.toStdString(), [caption](Journey& journey) {
            QTabBar* bar = journey.Window().FormTabControl().tabBar();
            QStringList captions;
            for (int i = 0; i < bar->count(); ++i) {
              if (bar->tabText(i).startsWith(caption)) {
                QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(i).center());
                return;
              }
              captions << bar->tabText(i);
            }
            FAIL() << "no tab " << caption.toStdString()
                   << " among: " << captions.join(QStringLiteral(", ")).toStdString();
          }};
}

TStep ClickPage(const QString& caption) {
  return {"page " + caption.toStdString(), [caption](Journey& journey) {
            auto* pages = journey.Window().findChild<QTabWidget*>(QStringLiteral("pgcGuidepost"));
            ASSERT_TRUE(pages != nullptr && pages->isVisible()) << "the guide's pages are not shown";
            QTabBar* bar = pages->tabBar();
            for (int i = 0; i < bar->count(); ++i) {
              // A couple's return adds the client's name to the page's caption.
              const QString shown = Plain(bar->tabText(i));
              // A plain prefix would be too loose: "Guide" accepts "Guide" and "Guide - Client",
              // but not "Guide notes".
              if (shown == caption || shown.startsWith(caption + QStringLiteral(" - "))) {
                QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(i).center());
                return;
              }
            }
            FAIL() << "the guide has no page " << caption.toStdString();
          }};
}

namespace {

// Clicks the list's task whose caption starts so, as the user does.
void ClickTaskOf(TTaskListWidget& list, const QString& caption) {
  ASSERT_TRUE(list.isVisible()) << "the Tasks are not shown";
  QStringList shown;
  for (const TTaskItem& item : list.Model().Tasks) {
    // Hidden tasks are neither clicked nor listed in the failure, which names just what the user
    // could see.
    if (!item.Visible) continue;
    if (ScreenText(item.Caption).startsWith(caption)) {
      // The point is copied out and the loop left right after the click, because the click may
      // change the list that item refers into.
      const QPoint link = ToQRect(item.Bounds).center();
      QTest::mouseMove(&list, link);
      ClickAsAUser(list, link);
      return;
    }
    shown << ScreenText(item.Caption);
  }
  FAIL() << "the Tasks show: " << shown.join(QStringLiteral(", ")).toStdString();
}

}  // namespace

TStep ClickTask(const QString& caption) {
  return {"task " + caption.toStdString(),
          [caption](Journey& journey) { ClickTaskOf(journey.Window().TaskList().List(), caption); }};
}

TStep ClickGuideTask(const QString& caption) {
  return {"the guide's task " + caption.toStdString(),
          [caption](Journey& journey) { ClickTaskOf(journey.Guide().Tasks(), caption); }};
}

namespace {

// Scrolls the browser's page with the wheel until the whole box shows,
// then clicks it as the user does; the editor must open on the box.
void ClickBoxOn(Journey& journey, THTMLBrowser& browser, const TBox& box) {
  QWidget& viewport = *browser.viewport();
  // Each turn looks the box up again, stops if it lies wholly in view, and otherwise turns one
  // notch towards it. In a viewport 600 high, a box at 700 is reached by wheeling down, one at -30
  // by wheeling up. The 400 turns keep a page that never settles from looping for ever.
  for (int turns = 0; turns < 400; ++turns) {
    TFieldFrame* frame = FindFrame(browser, box);
    ASSERT_NE(frame, nullptr) << "the page has no such box";
    const QRect rect = ViewportRect(browser, *frame);
    if (viewport.rect().contains(rect)) break;
    const int before = browser.ScrollPosition().Y;
    Wheel(viewport, rect.top() < 0 ? 1 : -1);
    Journey::Settle();
    // A page already at its end does not move, so this fails at once instead of using up the
    // remaining turns.
    ASSERT_NE(browser.ScrollPosition().Y, before) << "the page does not scroll to the box";
  }
  // The click goes to what lies on top there, as the user's does:
  // the editor when it already sits on the box.
  const QPoint point = ViewportRect(browser, *FindFrame(browser, box)).center();
  // childAt returns null where no child lies, and the viewport itself is then clicked. The point
  // is converted because a click is given in the target's own coordinates.
  QWidget* target = viewport.childAt(point);
  if (target == nullptr) target = &viewport;
  QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(&viewport, point));
  Journey::Settle();
  ASSERT_TRUE(browser.Editor()->isVisible()) << "the click opened no editor";
  ASSERT_NE(browser.Editor()->Frame, nullptr);
  // An editor that opened on a neighbouring box would take the typed text without complaint, so
  // the box is compared and not just the editor's visibility.
  ASSERT_TRUE(Matches(*browser.Editor()->Frame, box)) << "the editor is on another box";
  ASSERT_TRUE(journey.WaitFor("the editor to take the keyboard", [&browser] { return browser.Editor()->hasFocus(); }));
}

// The click, the text and Tab, stopping at the first that fails. A box
// whose editor already holds the keyboard focus with its text selected (the
// guide puts the caret in its page's first box) is typed into as it is: a
// click there would place the caret in the text.
void TypeIntoBoxOn(Journey& journey, const std::function<THTMLBrowser&()>& browser, const TBox& box,
                   const QString& text, bool typeWhereTheCaretIs) {
  // A page shown through a queued call shows the box once that call ran.
  if (!journey.WaitFor("the page to show the box", [&] { return FindFrame(browser(), box) != nullptr; })) return;
  // The browser is asked for through a function at each use, since the page in front may be
  // another one after the wait than it was before.
  THTMLEdit* editor = browser().Editor();
  // All text counts as selected when the selection is as long as the raw text: 4 of 4 for "2000",
  // and 0 of 0 for an empty box. Keys then replace the old value rather than add to it.
  const bool caretInBox =
      editor != nullptr && editor->isVisible() && editor->hasFocus() && editor->Frame != nullptr &&
      Matches(*editor->Frame, box) &&
      editor->Model().GetSelLength() == static_cast<std::int32_t>(editor->Model().GetRawText().size());
  if (!(typeWhereTheCaretIs && caretInBox)) ClickBoxOn(journey, browser(), box);
  // An ASSERT that fails in ClickBoxOn leaves just that function, so the failure has to be asked
  // for before typing into whatever has the focus.
  if (::testing::Test::HasFatalFailure()) return;
  for (const TStep& step : {Type(text), Press(Qt::Key_Tab)}) {
    step.Do(journey);
    if (::testing::Test::HasFatalFailure()) return;
    Journey::Settle();
  }
}

}  // namespace

TStep ClickBox(const TBox& box) {
  return {"click box " + std::to_string(box.Group) + "/" + std::to_string(box.Field),
          [box](Journey& journey) { ClickBoxOn(journey, journey.FrontBrowser(), box); }};
}

// The keys go to the widget that has the focus when the step is performed, not when it is built.
// It waits for one, as the focus may still be on its way through a queued event.
TStep Type(const QString& text) {
  return {"type \"" + text.toStdString() + "\"", [text](Journey& journey) {
            ASSERT_TRUE(
                journey.WaitFor("a widget to have the focus", [] { return QApplication::focusWidget() != nullptr; }));
            // A box's editor takes keys once it sits on its box.
            if (auto* editor = dynamic_cast<THTMLEdit*>(QApplication::focusWidget())) {
              ASSERT_TRUE(journey.WaitFor("the editor with the keyboard to sit on its box",
                                          [editor] { return editor->Frame != nullptr && editor->isVisible(); }));
            }
            QTest::keyClicks(QApplication::focusWidget(), text);
          }};
}

TStep TypeInto(const TBox& box, const QString& text) {
  return {"type \"" + text.toStdString() + "\" into a box", [box, text](Journey& journey) {
            TypeIntoBoxOn(
                journey, [&journey]() -> THTMLBrowser& { return journey.FrontBrowser(); }, box, text, false);
          }};
}

// Finds the pane by object name and type at each call, so it also works after StartWindow has
// replaced the window.
TNewTutorial& Journey::Guide() {
  auto* pane = Window().findChild<TNewTutorial*>(QStringLiteral("TutorialPanel"));
  if (pane == nullptr) throw std::runtime_error("the window has no interview pane");
  return *pane;
}

TStep GuideShowsStep(const QString& title, const QString& entry) {
  return Check("the guide shows the step " + title.toStdString(), [title, entry](Journey& journey) {
    TNewTutorial& guide = journey.Guide();
    // Both texts are compared as std::string, which googletest prints readably when they differ.
    EXPECT_EQ(guide.TitleLabel().text().toStdString(), title.toStdString());
    QTreeWidgetItem* current = guide.SectionTree().currentItem();
    ASSERT_NE(current, nullptr) << "the tree highlights no step";
    EXPECT_EQ(current->text(0).toStdString(), entry.toStdString());
  });
}

TStep ClickGuidepost(const QString& itemText) {
  return {"guidepost " + itemText.toStdString(), [itemText](Journey& journey) {
            QTreeWidget& tree = journey.Guide().SectionTree();
            QTreeWidgetItem* item = FindItem(tree.invisibleRootItem(), itemText);
            ASSERT_NE(item, nullptr) << "the guideposts list: "
                                     << ItemTexts(tree.invisibleRootItem()).join(QStringLiteral(" | ")).toStdString();
            tree.scrollToItem(item);
            Journey::Settle();
            QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualItemRect(item).center());
          }};
}

TStep GuideNext() {
  return {"the guide's Next", [](Journey& journey) {
            QPushButton& next = journey.Guide().NextButton();
            ASSERT_TRUE(next.isVisible() && next.isEnabled()) << "Next cannot be clicked";
            // Press and release are sent apart, so that what the press sets off, such as the focus
            // leaving an edited box, has run before the release.
            ClickAsAUser(next, next.rect().center());
          }};
}

TStep GuideTo(const TBox& box, int mostPages) {
  return {"Next until the guide asks box " + std::to_string(box.Group) + "/" + std::to_string(box.Field),
          [box, mostPages](Journey& journey) {
            TNewTutorial& guide = journey.Guide();
            QStringList passed;
            // Looks at up to mostPages + 1 pages with mostPages clicks between them. With 2 it
            // looks, clicks, looks, clicks, looks and then fails. A box already on the page shown
            // costs no click.
            for (int page = 0; page <= mostPages; ++page) {
              if (FindFrame(guide.Browser(), box) != nullptr) return;
              passed << guide.TitleLabel().text();
              if (page == mostPages) break;
              GuideNext().Do(journey);
              // The Next step is performed directly and not through Run, so its failure is checked
              // here. Leaving the loop leads to the failure below, which lists the titles passed
              // on the way.
              if (::testing::Test::HasFatalFailure()) break;
              Journey::Settle();
            }
            FAIL() << "the guide did not ask the box; it showed: " << passed.join(QStringLiteral(" | ")).toStdString();
          }};
}

TStep ClickGuideBox(const TBox& box) {
  return {"click box " + std::to_string(box.Group) + "/" + std::to_string(box.Field) + " of the guide",
          [box](Journey& journey) { ClickBoxOn(journey, journey.Guide().Browser(), box); }};
}

TStep TypeIntoGuide(const TBox& box, const QString& text) {
  return {"type \"" + text.toStdString() + "\" into a box of the guide", [box, text](Journey& journey) {
            // Passing true lets a box whose text is already selected be typed into without a
            // click; TypeInto passes false and clicks first each time.
            TypeIntoBoxOn(
                journey, [&journey]() -> THTMLBrowser& { return journey.Guide().Browser(); }, box, text, true);
          }};
}

// The left list is taken by value and extended, so neither of the caller's lists changes.
Steps operator+(Steps first, const Steps& then) {
  first.insert(first.end(), then.begin(), then.end());
  return first;
}
std::vector<TStoredValue> operator+(std::vector<TStoredValue> first, const std::vector<TStoredValue>& then) {
  first.insert(first.end(), then.begin(), then.end());
  return first;
}

TStep Press(int key, int modifiers) {
  const QString name = QKeySequence(key | modifiers).toString();
  return {"press " + name.toStdString(), [key, modifiers](Journey&) {
            // An open menu is asked first, because the focus widget can still be the one behind it
            // while the menu is what takes a user's keys.
            QWidget* target = QApplication::activePopupWidget();
            if (target == nullptr) target = QApplication::focusWidget();
            ASSERT_NE(target, nullptr) << "no widget has the focus";
            QTest::keyClick(target, static_cast<Qt::Key>(key), Qt::KeyboardModifiers(modifiers));
          }};
}

TStep ChooseFromList(const QString& item) {
  return {"choose \"" + item.toStdString() + "\" from the list", [item](Journey& journey) {
            THTMLEdit& editor = *journey.FrontBrowser().Editor();
            // The list button where the box shows one, else Alt+Down.
            const QRect button = editor.GetButtonRect();
            if (button.isEmpty()) QTest::keyClick(&editor, Qt::Key_Down, Qt::AltModifier);
            else QTest::mouseClick(&editor, Qt::LeftButton, {}, button.center());
            // Fetched after the button or key has been sent, and then waited for until it shows.
            // Rows are compared in full, and the chosen one is scrolled into view before its
            // rectangle is read.
            TKBPopupListbox* list = editor.List();
            ASSERT_TRUE(list != nullptr && qttesting::WaitUntil([list] { return list->isVisible(); }))
                << "the list did not open";
            QStringList shown;
            for (int i = 0; i < list->count(); ++i) {
              QListWidgetItem* row = list->item(i);
              if (row->text() == item) {
                list->scrollToItem(row);
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(row).center());
                return;
              }
              shown << row->text();
            }
            FAIL() << "the list shows: " << shown.join(QStringLiteral(", ")).toStdString();
          }};
}

namespace {

// Types the name into the box again unless the box holds just it.
void TypeFileName(QLineEdit& name, const QString& path) {
  // A box that already holds the path is left alone, so that another round of AnswerFileDialog
  // just presses Return again. Otherwise Ctrl+A selects the old text and typing replaces it.
  if (name.text() == path) return;
  QTest::keyClick(&name, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(&name, path);
}

// Types the full name into the file dialog's name box and presses Enter.
// A user types once the dialog has the keyboard: until it has, the name box
// has no focus, and the dialog writes the file it selects as the name is
// typed over the name. A user who sees other text in the box before pressing
// Enter types the name again.
void AnswerFileDialog(QWidget& dialog, const std::string& path) {
  auto* files = qobject_cast<QFileDialog*>(&dialog);
  // The name box is found by the object name Qt's own file dialog gives it. Without it another
  // dialog has come, which is dismissed so that the command that opened it can return.
  auto* name = files != nullptr ? files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")) : nullptr;
  if (name == nullptr) {
    ADD_FAILURE() << "expected the file dialog, got: " << DialogText(dialog).toStdString();
    Dismiss(dialog);
    return;
  }
  const QString full = QString::fromStdString(path);
  if (!dialog.isActiveWindow()) dialog.activateWindow();
  NoteUnless(qttesting::WaitForWindowActive(&dialog, kFileDialogWaitMs), "the file dialog to become active");
  QTest::mouseClick(name, Qt::LeftButton);
  NoteUnless(qttesting::WaitUntil([name] { return name->hasFocus(); }, kMenuWaitMs),
             "the file name box to take the focus");
  // The name's completion list opens as the folder is read, on a slow run
  // late enough to take the first Return; a user then presses it again, for
  // as long as a slow machine takes to read the folder.
  QElapsedTimer pressing;
  pressing.start();
  // Each round corrects the name, hides the completion list, presses Return and gives the dialog
  // half a second to close. In 10 seconds that makes about 20 tries.
  while (dialog.isVisible() && pressing.elapsed() < kFileDialogWaitMs) {
    TypeFileName(*name, full);
    if (QCompleter* completer = name->completer()) completer->popup()->hide();
    QTest::keyClick(name, Qt::Key_Return);
    if (qttesting::WaitUntil([&dialog] { return !dialog.isVisible(); }, 500)) break;
  }
  if (dialog.isVisible())
    ADD_FAILURE() << "the file dialog did not take " << path << "; its name box holds \"" << name->text().toStdString()
                  << '"';
}

// Clicks the button of a message box that says what was expected; else
// the failure names what it said instead.
bool AnswerExpected(QWidget& dialog, const QString& opening, const QString& button, const std::string& expected) {
  const QString text = DialogText(dialog);
  // The button is clicked only if the text starts as expected, so a different question is never
  // agreed to by accident. On false the dialog has been dismissed, and the caller should arm
  // nothing more.
  if (text.startsWith(opening) && ClickButton(dialog, button)) return true;
  ADD_FAILURE() << "the program said \"" << text.toStdString() << "\", not " << expected;
  Dismiss(dialog);
  return false;
}

}  // namespace

void TypeKeys(QWidget& widget, const QString& text) {
  for (const QChar c : text) {
    if (c.unicode() < 0x80) {
      QTest::keyClick(&widget, c.toLatin1());
      continue;
    }
    // Qt names a Latin-1 letter's key by its capital; other letters come
    // as text alone, as from an input method.
    const char16_t capital = c.toUpper().unicode();
    const Qt::Key key = capital <= 0xFF ? static_cast<Qt::Key>(capital) : Qt::Key_unknown;
    QTest::sendKeyEvent(QTest::Click, &widget, key, QString(c), Qt::NoModifier);
  }
}

namespace {

// Types the password into the "File Password" dialog's masked box, as a
// user types it, and clicks OK.
void AnswerPasswordDialog(QWidget& dialog, const QString& password) {
  QLineEdit* box = nullptr;
  for (QLineEdit* edit : dialog.findChildren<QLineEdit*>())
    if (edit->echoMode() == QLineEdit::Password) box = edit;
  // Title and masked box both have to fit, so that a password is not typed into some other dialog.
  if (dialog.windowTitle() != QStringLiteral("File Password") || box == nullptr) {
    ADD_FAILURE() << "expected the password dialog, got: " << DialogText(dialog).toStdString();
    Dismiss(dialog);
    return;
  }
  QTest::mouseClick(box, Qt::LeftButton);
  TypeKeys(*box, password);
  if (!ClickButton(dialog, QStringLiteral("OK"))) ADD_FAILURE() << "the password dialog has no OK";
}

// Clicks Cancel in the "File Password" dialog.
void CancelPasswordDialog(QWidget& dialog) {
  // The title is tested first, so Cancel is not clicked in a dialog that merely has such a button.
  if (dialog.windowTitle() != QStringLiteral("File Password") || !ClickButton(dialog, QStringLiteral("Cancel"))) {
    ADD_FAILURE() << "expected the password dialog with Cancel, got: " << DialogText(dialog).toStdString();
    Dismiss(dialog);
  }
}

// The command given by the step (a menu command or its keys), then the
// name typed into the file dialog it opens; with a password, the password
// dialog that follows the file dialog is answered too (an empty one: Cancel).
TStep FileCommand(std::string what, TStep command, std::string name, std::optional<QString> password = std::nullopt) {
  return {what + " " + name, [command, name, what, password](Journey& journey) {
            const std::string path = journey.HomeFile(name).string();
            journey.ArmDialog("the file dialog of " + what, [&journey, path, password, name](QWidget& dialog) {
              if (password) {
                // Armed before the file dialog is answered, because the Return that closes it may
                // bring the password dialog straight away. No password at all means that no such
                // dialog is expected, whereas an empty one means it is expected and cancelled.
                journey.ArmDialog("the password of " + name, [password](QWidget& asked) {
                  if (password->isEmpty()) CancelPasswordDialog(asked);
                  else AnswerPasswordDialog(asked, *password);
                });
              }
              AnswerFileDialog(dialog, path);
            });
            command.Do(journey);
            // Asked within the step, so a command that opened no dialog fails here and not at the
            // end of the journey.
            journey.ExpectArmedDialogAnswered();
          }};
}

}  // namespace

TStep SaveAs(const std::string& name) { return FileCommand("save as", Menu({"File", "Save as..."}), name); }
// Expects the key to open the file dialog and fails if none comes, so it does not suit a save that
// goes straight to a known file.
TStep SaveNewWithCtrlS(const std::string& name) {
  return FileCommand("Ctrl+S", Press(Qt::Key_S, Qt::ControlModifier), name);
}
TStep OpenFile(const std::string& name) { return FileCommand("open", Menu({"File", "Open..."}), name); }
TStep OpenFile(const std::string& name, const QString& password) {
  return FileCommand("open", Menu({"File", "Open..."}), name, password);
}
TStep BringForward(const std::string& name) {
  return FileCommand("bring forward", Menu({"File", "Bring forward..."}), name);
}

TStep BringForward(const std::string& name, std::function<void(QWidget& message)> actions) {
  return {"bring forward " + name + " and read the message", [name, actions](Journey& journey) {
            const std::string path = journey.HomeFile(name).string();
            journey.ArmDialog("the file dialog of bring forward", [&journey, path, actions](QWidget& dialog) {
              // The message's answer is armed before the file name is given, since the message may
              // follow at once. The actions have to close the message themselves.
              journey.ArmDialog("the message after bringing forward", actions);
              AnswerFileDialog(dialog, path);
            });
            Menu({"File", "Bring forward..."}).Do(journey);
            journey.ExpectArmedDialogAnswered();
          }};
}

// Only arms the answer and returns, so it belongs before the step that raises the question. A step
// such as OpenFile in between would drop it, because that arms an answer of its own.
TStep AnswerDialog(const QString& button) {
  return {"answer the next question with " + button.toStdString(), [button](Journey& journey) {
            journey.ArmDialog("a question answered " + button.toStdString(), [button](QWidget& dialog) {
              if (!ClickButton(dialog, button)) {
                QStringList buttons;
                for (QAbstractButton* shown : dialog.findChildren<QAbstractButton*>()) buttons << shown->text();
                ADD_FAILURE() << "the dialog \"" << DialogText(dialog).toStdString() << "\" has no button "
                              << button.toStdString() << ", only: " << buttons.join(QStringLiteral(", ")).toStdString();
                Dismiss(dialog);
              }
            });
          }};
}

TStep SaveWhenAsked(const std::string& name) {
  return {"answer the question to save with Yes and save as " + name, [name](Journey& journey) {
            const std::string path = journey.HomeFile(name).string();
            journey.ArmDialog("the question whether to save", [&journey, path](QWidget& dialog) {
              if (!AnswerExpected(dialog, QStringLiteral("Save file"), QStringLiteral("&Yes"), "whether to save"))
                return;
              // Armed only once the right question was answered with Yes. After any other text the
              // failure is recorded and no save dialog is expected.
              journey.ArmDialog("the save dialog", [path](QWidget& files) { AnswerFileDialog(files, path); });
            });
          }};
}

namespace {

// Arms the password dialog for the first of the passwords; when more
// follow, the program's word that it was wrong is answered and the next
// armed in turn.
void ArmPasswords(Journey& journey, std::vector<QString> passwords) {
  // For the passwords a and b it types a, answers the message, then calls itself with b alone and
  // stops. The last one is taken to be accepted: a further message would count as an unexpected
  // dialog. The list must not be empty.
  journey.ArmDialog("the password dialog", [&journey, passwords](QWidget& dialog) {
    AnswerPasswordDialog(dialog, passwords.front());
    if (passwords.size() == 1) return;
    journey.ArmDialog("the word that the password was wrong", [&journey, passwords](QWidget& told) {
      if (!AnswerExpected(told, QStringLiteral("Incorrect password"), QStringLiteral("OK"),
                          "that the password was wrong")) {
        return;
      }
      ArmPasswords(journey, {passwords.begin() + 1, passwords.end()});
    });
  });
}

}  // namespace

TStep TypePassword(const QString& password) { return TypePasswords({password}); }

TStep NothingOpenAndNothingSaid() {
  return Check("no return is open and nothing is said", [](Journey& journey) {
    EXPECT_FALSE(journey.Window().File()) << "a return is open";
    // Looks for message boxes still on screen; those that came during a step and were closed by
    // the driver are reported by Run.
    for (QWidget* widget : QApplication::topLevelWidgets())
      if (auto* box = qobject_cast<QMessageBox*>(widget); box != nullptr && box->isVisible())
        ADD_FAILURE() << "the program said: " << box->text().toStdString();
  });
}

TStep CancelPassword() {
  return {"cancel the password question when asked",
          [](Journey& journey) { journey.ArmDialog("the password dialog", CancelPasswordDialog); }};
}

TStep TypePasswords(std::vector<QString> passwords) {
  return {"type the passwords when asked", [passwords](Journey& journey) { ArmPasswords(journey, passwords); }};
}

TStep InFront(const QString& caption) {
  return Check(caption.toStdString() + " is in front", [caption](Journey& journey) {
    QTabBar* bar = journey.Window().FormTabControl().tabBar();
    const QString shown = Plain(bar->tabText(bar->currentIndex())).trimmed();
    // The caption has to end the tab's text after a space: "1 Employment" passes for "Employment",
    // while "Self-Employment" and a bare "Employment" do not.
    EXPECT_TRUE(shown.endsWith(QLatin1Char(' ') + caption)) << "the tab in front is " << shown.toStdString();
  });
}

TStep InDialog(const std::string& what, std::function<void(QWidget& dialog)> actions) {
  return {"in the next dialog: " + what, [what, actions](Journey& journey) {
            journey.ArmDialog(what, [actions](QWidget& dialog) {
              // The actions may close and delete the dialog, which the guarded pointer survives.
              // One that is left open is reported and dismissed, since the command behind it would
              // otherwise never return.
              const QPointer<QWidget> open(&dialog);
              actions(dialog);
              if (!qttesting::WaitUntil([&open] { return open.isNull() || !open->isVisible(); })) {
                ADD_FAILURE() << "the dialog \"" << DialogText(dialog).toStdString() << "\" is still open";
                Dismiss(dialog);
              }
            });
          }};
}

TStep WheelPage(int notches) {
  return {"turn the wheel over the page " + std::to_string(notches) + " notches", [notches](Journey& journey) {
            THTMLBrowser& browser = journey.FrontBrowser();
            const int before = browser.ScrollPosition().Y;
            Wheel(*browser.viewport(), notches);
            Journey::Settle();
            // A page already at its end fails this step, so the wheel has to be turned in a
            // direction that still has room.
            ASSERT_NE(browser.ScrollPosition().Y, before) << "the page did not scroll";
          }};
}

TStep EditorOnItsBox() {
  return Check("the editor sits on its box", [](Journey& journey) {
    THTMLBrowser& browser = journey.FrontBrowser();
    THTMLEdit& editor = *browser.Editor();
    ASSERT_NE(editor.Frame, nullptr) << "no box is being edited";
    const QRect box = ViewportRect(browser, *editor.Frame);
    const QRect shown = browser.viewport()->rect();
    // A box wholly out of view must have its editor hidden; a box even partly in view is held to
    // the position check below.
    if (!box.intersects(shown)) {
      EXPECT_FALSE(editor.isVisible()) << "the editor shows though its box scrolled away";
      return;
    }
    const QRect at(editor.mapTo(browser.viewport(), QPoint(0, 0)), editor.size());
    // Allows two pixels on each side: a box from 100 to 119 accepts an editor anywhere within 98
    // to 121.
    EXPECT_TRUE(box.adjusted(-2, -2, 2, 2).contains(at))
        << "the editor is at " << at.y() << ".." << at.bottom() << ", its box at " << box.y() << ".." << box.bottom();
  });
}

namespace {
void ExpectShownInBox(THTMLBrowser& browser, const TBox& box, const QString& text) {
  TFieldFrame* frame = FindFrame(browser, box);
  ASSERT_NE(frame, nullptr) << "the page has no such box";
  // Compares the text the page draws, without the blanks around it, and not the stored value.
  // EditorShows reads the text under edit instead.
  EXPECT_EQ(QString::fromStdString(frame->Text).trimmed().toStdString(), text.toStdString());
}
}  // namespace

TStep ShowsInBox(const TBox& box, const QString& text) {
  return Check("the box shows " + text.toStdString(),
               [box, text](Journey& journey) { ExpectShownInBox(journey.FrontBrowser(), box, text); });
}

TStep GuideShowsInBox(const TBox& box, const QString& text) {
  return Check("the guide's box shows " + text.toStdString(),
               [box, text](Journey& journey) { ExpectShownInBox(journey.Guide().Browser(), box, text); });
}

TStep EditorShows(const QString& text) {
  return Check("the box's editor shows " + text.toStdString(), [text](Journey& journey) {
    THTMLEdit* editor = journey.FrontBrowser().Editor();
    ASSERT_TRUE(editor != nullptr && editor->isVisible()) << "no box is being edited";
    EXPECT_EQ(ScreenText(editor->Model().GetText()).toStdString(), text.toStdString());
  });
}

TStep Paste(const QString& text) {
  return {"paste \"" + text.toStdString() + "\"", [text](Journey&) {
            // Replaces whatever the clipboard held and leaves the text there for later steps.
            QApplication::clipboard()->setText(text);
            QWidget* focus = QApplication::focusWidget();
            ASSERT_NE(focus, nullptr) << "no widget has the focus";
            QTest::keyClick(focus, Qt::Key_V, Qt::ControlModifier);
          }};
}

TStep RightClickEditedBox() {
  return {"right-click the box", [](Journey& journey) {
            THTMLEdit* editor = journey.FrontBrowser().Editor();
            ASSERT_TRUE(editor != nullptr && editor->isVisible()) << "no box is being edited";
            QTest::mouseClick(editor, Qt::RightButton, {}, editor->rect().center());
            // Waits for the menu, because ChooseFromPopUp expects it to be open already and does
            // not wait.
            ASSERT_TRUE(journey.WaitFor("the pop-up menu to open", [] {
              return qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr;
            }));
          }};
}

TStep ChooseFromPopUp(const QString& caption) {
  return {"choose \"" + caption.toStdString() + "\" from the pop-up menu", [caption](Journey& journey) {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr) << "no pop-up menu is open";
            QAction* action = FindAction(menu->actions(), caption);
            ASSERT_NE(action, nullptr) << "the pop-up menu has no such item";
            ASSERT_TRUE(action->isVisible() && action->isEnabled()) << "the item is hidden or disabled";
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
            // Waits until no pop-up is left, so the item should be a command and not one that
            // opens a submenu.
            ASSERT_TRUE(journey.WaitFor("the pop-up menu to close",
                                        [] { return QApplication::activePopupWidget() == nullptr; }));
          }};
}

TStep KeyboardInTheBox() {
  return Check("the keyboard is in the box", [](Journey& journey) {
    QWidget* focus = QApplication::focusWidget();
    EXPECT_EQ(focus, journey.FrontBrowser().Editor())
        << "the keyboard is in " << (focus != nullptr ? focus->metaObject()->className() : "no widget") << " "
        << (focus != nullptr ? focus->objectName().toStdString() : std::string());
  });
}

TStep WriteMemo(const char* text) {
  // The step keeps the pointer and not a copy of the text, so the text must still exist when the
  // step is performed; a string literal does.
  return InDialog("the memo: a line of text, Ok", [text](QWidget& dialog) {
    auto* memo = dynamic_cast<TDlgMemo*>(&dialog);
    ASSERT_NE(memo, nullptr) << "another dialog opened";
    QTest::keyClicks(memo->Memo(), text);
    for (QPushButton* button : memo->findChildren<QPushButton*>())
      if (button->text().remove(QLatin1Char('&')) == QStringLiteral("Ok")) QTest::mouseClick(button, Qt::LeftButton);
  });
}

TStep Check(const std::string& what, std::function<void(Journey&)> assertions) {
  // The final true sets GoesOn: Run reports a failed check and performs the remaining steps,
  // because looking at the window does not change what they build on.
  return {"check " + what, std::move(assertions), true};
}

TStep NoFormShown() {
  return Check("the forms stayed hidden",
               [](Journey& journey) { EXPECT_FALSE(journey.Window().FormTabControl().isVisible()); });
}

}  // namespace journeys
