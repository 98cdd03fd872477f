/*
 * Turns the command table and the layouts into the window's menus and its tool bar. A layout names
 * commands, LayOut finds each one's action in the table, and the tool bar finds its commands there
 * by the same names. Order matters: a command must be in the table before the menu naming it is
 * laid out, and the window's own buttons must be added before FillToolBar looks them up. Each menu
 * built is kept under its table name twice, as the QMenu for Menu and as its deferred filler for
 * AfterFilling.
 */
#include "app/shell/commands/qt/commandbar.h"

#include <QAction>
#include <QIcon>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>
#include <map>
#include <string_view>
#include <vector>

#include "app/host/helphost.h"
#include "app/lib/helpcontext/qt/helpcontext.h"
#include "app/lib/style/qt/fileicon.h"
#include "app/lib/text/qt/screentext.h"
#include "app/shell/commands/qt/deferredmenu.h"
#include "app/shell/commands/qt/lazytoolbar.h"
#include "app/shell/commands/qt/menulayout.h"
#include "app/shell/commands/qt/toollayout.h"
#include "app/shell/features/qt/featureregistry.h"
#include "base/regini.h"
#include "qtshared/formplacement.h"

namespace {

// The tool bar's settings under the program's key.
constexpr char kToolBarSection[] = "MainWindow\\ToolBars\\ShortCuts";

// The tool bar's caption modes, as its pop-up offers them.
struct TCaptionMode {
  const char* Caption;
  int Mode;
};
constexpr TCaptionMode kCaptionModes[] = {{"Captions off", 0}, {"Captions right", 1}, {"Captions below", 2}};
constexpr int kDefaultCaptionMode = 1;

}  // namespace

// The tool bar exists before the settings are read; its buttons come with
// the menus.
TCommandBar::TCommandBar(QMainWindow& window, TFeatureRegistry& table, TGuard guard)
    : window_(window), table_(table), guard_(std::move(guard)) {
  // The editing buttons the guide's layout hides are built when first shown.
  toolBar_ = new TLazyToolBar(QStringLiteral("Short cuts"), &window_);
  window_.addToolBar(toolBar_);
  toolBar_->setObjectName(QStringLiteral("tbrShortCuts"));
  toolBar_->setMovable(false);
  SetToolBarCaptionMode(toolBar_, kDefaultCaptionMode);
  toolBar_->setContextMenuPolicy(Qt::CustomContextMenu);
  // The connection lasts as long as the tool bar and the window, not this object, so the command
  // bar must outlive any request for the pop-up.
  QObject::connect(toolBar_, &QWidget::customContextMenuRequested, &window_,
                   [this](const QPoint& point) { CaptionModeMenu(point); });
}

TCommandBar::~TCommandBar() = default;

QMenu& TCommandBar::AddMenu(const QString& caption) { return *window_.menuBar()->addMenu(caption); }

void TCommandBar::BuildMenus(const TPlaces& places, std::span<const TMenuLayout> layouts) {
  // Goes first because the Options layout names this command: LayOut gives no item to a name the
  // table lacks at that moment.
  AddToolBarSwitch();
  for (const TMenuLayout& layout : layouts) LayOut(layout, places);
}

void TCommandBar::AfterFilling(const std::string& name, std::function<void()> step) {
  // The name must be that of a menu or sub-menu already laid out; at() throws std::out_of_range
  // for any other.
  deferred_.at(name)->AfterFilling(std::move(step));
}

QMenu* TCommandBar::Menu(const std::string& name) const {
  const auto found = menus_.find(name);
  return found != menus_.end() ? found->second : nullptr;
}

// The menu joins the menu bar now, its items when it first opens
// (deferredmenu.h). The features' commands for the menu are those its
// layout does not name.
void TCommandBar::LayOut(const TMenuLayout& layout, const TPlaces& places) {
  QMenu& menu = AddMenu(ScreenText(layout.Caption));
  menus_[layout.Menu] = &menu;
  if (*layout.ObjectName != '\0') menu.menuAction()->setObjectName(ScreenText(layout.ObjectName));
  SetHelpContext(*menu.menuAction(), layout.HelpContext);
  // The commands the layout names, by slot.
  std::vector<QAction*> named(layout.Slots.size(), nullptr);
  // Found in a pass of their own so that a Features slot also leaves out commands named further
  // down. The Form layout has Features before kFormRsiViewCommand; in a single pass that command,
  // if it names the Form menu, would be listed twice.
  for (std::size_t i = 0; i < layout.Slots.size(); ++i)
    if (layout.Slots[i].Kind == TMenuSlotKind::Command) named[i] = table_.Find(layout.Slots[i].Name);
  QList<QAction*> items;  // a separator as null
  std::vector<const char*> subMenus;
  for (std::size_t i = 0; i < layout.Slots.size(); ++i) {
    const TMenuSlot& slot = layout.Slots[i];
    switch (slot.Kind) {
      case TMenuSlotKind::Command:
        // A name the table does not hold is passed over, while the separators around it stay.
        if (named[i] != nullptr) items.push_back(named[i]);
        break;
      case TMenuSlotKind::Separator: items.push_back(nullptr); break;
      case TMenuSlotKind::Features:
        for (QAction* command : table_.InMenu(layout.Menu))
          if (std::find(named.begin(), named.end(), command) == named.end()) items.push_back(command);
        break;
      case TMenuSlotKind::SubMenu: {
        auto* sub = new QMenu(ScreenText(slot.Caption), &menu);
        menus_[slot.Name] = sub;
        subMenus.push_back(slot.Name);
        items.push_back(sub->menuAction());
        break;
      }
      case TMenuSlotKind::Place:
        // A place the window handed nothing over for adds no item; the Help menu is laid out with
        // no places at all.
        if (const auto place = places.find(slot.Name); place != places.end()) items.append(place->second);
        break;
    }
  }
  // Made before the sub-menus' fillers, which take it as their holder: their keys act only while
  // this menu is shown and enabled too. The filler is a child of its menu and is deleted with it.
  auto* deferred = new TDeferredMenu(menu, window_, std::move(items), nullptr);
  deferred_[layout.Menu] = deferred;
  for (const char* sub : subMenus)
    deferred_[sub] = new TDeferredMenu(*menus_[sub], window_, table_.InMenu(sub), deferred);
}

void TCommandBar::BuildHelpMenu(const TMenuLayout& layout) { LayOut(layout, {}); }

// Options > Toolbar: a command of the table, checked while the tool bar shows.
void TCommandBar::AddToolBarSwitch() {
  TFeatureCommand command = MenuCommand(kOptionsMenu, kOptionsToolbarCommand, "&Toolbar", {});
  command.Checkable = true;
  QAction& toolbar = table_.Add(std::move(command));
  // Asks whether the bar would show if the window did, since isVisible() is false until the window
  // itself is on screen. The check is set before the signal is connected, so setting it does not
  // change the bar.
  toolbar.setChecked(toolBar_->isVisibleTo(&window_));
  QObject::connect(&toolbar, &QAction::toggled, toolBar_, &QWidget::setVisible);
}

// The tool bar owns the action but shows no button for it until FillToolBar meets its name in the
// layout.
QAction& TCommandBar::AddOwnButton(const QString& caption, const char* name) {
  auto* button = new QAction(caption, toolBar_);
  button->setObjectName(ScreenText(name));
  ownButtons_[name] = button;
  return *button;
}

bool TCommandBar::IsOwnButton(const QAction& action) const {
  // Compares addresses, so a table command that shares a button's name is not taken for the
  // button.
  return std::any_of(ownButtons_.begin(), ownButtons_.end(),
                     [&action](const auto& own) { return own.second == &action; });
}

void TCommandBar::FillToolBar(std::span<const TToolSlot> layout) {
  SetToolImages();  // the mirrors take their commands' images
  buttons_ = std::make_unique<TToolButtons>(*toolBar_);
  for (const TToolSlot& slot : layout) {
    if (slot.Kind == TSlotKind::Separator) {
      buttons_->AddSeparator();
      continue;
    }
    QAction* command = ToolCommand(slot.Name);
    // Neither an own button nor a command of the table: the slot is left empty and the layout goes
    // on.
    if (command == nullptr) continue;
    if (slot.Kind == TSlotKind::Fixed) buttons_->AddFixed(command);
    else if (slot.Kind == TSlotKind::Own) buttons_->AddOwn(command);
    else buttons_->AddMirror(command);
    if (slot.DropDown) buttons_->DropDown(command);
  }
}

void TCommandBar::ShowEditingButtons(bool shown) {
  if (buttons_) buttons_->Apply(shown);  // the buttons come with the menus, at the start message
}

void TCommandBar::DropDown(QAction& button) {
  // The lazy tool bar has no widget for an action that has not shown yet; the cast then gives null
  // and nothing drops down.
  if (auto* tool = qobject_cast<QToolButton*>(toolBar_->widgetForAction(&button))) tool->showMenu();
}

// An image that two commands show is read once, when first drawn: most
// show only in menus and in the tool-bar buttons of the layouts with forms.
void TCommandBar::SetToolImages() {
  // Keyed by the image name's text, not its address. When two entries name one image, the first
  // makes the icon and the second finds it there, with made false, and takes a copy that shares
  // its data.
  std::map<std::string_view, QIcon> icons;
  for (const TToolImage& image : kToolImages)
    if (QAction* action = ToolCommand(image.Action)) {
      const auto [icon, made] = icons.try_emplace(image.Image);
      if (made) icon->second = FileIconReadWhenDrawn(ScreenText(image.Image));
      action->setIcon(icon->second);
    }
}

QAction* TCommandBar::ToolCommand(const char* name) const {
  // The window's own buttons come first, so one of them hides a table command of the same name.
  const auto own = ownButtons_.find(name);
  return own != ownButtons_.end() ? own->second : table_.Find(name);
}

// Runs the pop-up to its end: exec returns the item picked while the menu and its items still
// exist, or null when it is dismissed, which leaves the mode as it was. With mode 1 current,
// "Captions right" is the item checked, and picking "Captions below" sets mode 2.
void TCommandBar::CaptionModeMenu(const QPoint& point) {
  QMenu menu(&window_);
  menu.setObjectName(QStringLiteral("pumShortCuts"));
  const int current = GetToolBarCaptionMode(toolBar_);
  for (const TCaptionMode& mode : kCaptionModes) {
    QAction* item = menu.addAction(ScreenText(mode.Caption));
    item->setCheckable(true);
    item->setChecked(mode.Mode == current);
    item->setData(mode.Mode);
  }
  // The request's point is in the tool bar's coordinates, while exec wants screen ones.
  if (QAction* chosen = menu.exec(toolBar_->mapToGlobal(point)))
    SetToolBarCaptionMode(toolBar_, chosen->data().toInt());
}

void TCommandBar::ReadSettings(TRegIniFile& settings) { RestoreToolBar(toolBar_, settings, kToolBarSection); }

void TCommandBar::WriteSettings(TRegIniFile& settings) { SaveToolBar(toolBar_, settings, kToolBarSection); }

std::string TCommandBar::Signature() const {
  // isHidden reads the bar's own state, so hiding the window around it changes nothing here. Mode
  // 1 with the bar hidden gives "1 hidden".
  return std::to_string(GetToolBarCaptionMode(toolBar_)) + (toolBar_->isHidden() ? " hidden" : " shown");
}
