/*
 * Mirrors the recent-files list into a menu beside or under an anchor action. Until Loaded or
 * LoadedBeforeItsMenu has run, setters only store their values and RebuildMenu does nothing. After
 * that, adding, hiding and loading end in RebuildMenu, which deletes the actions it made before
 * and builds new ones from the entries to show. The actions belong to the anchor's parent, but
 * created_ remembers them so that this class can take them out again.
 */
#include "app/lib/recent/qt/mrulist.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMenu>
#include <stdexcept>

#include "app/lib/text/qt/screentext.h"

namespace {

// An action can sit in several widgets, toolbars included; the first menu among them is taken.
QMenu* ParentMenu(QAction* action) {
  for (QObject* object : action->associatedObjects())
    if (auto* menu = qobject_cast<QMenu*>(object)) return menu;
  return nullptr;
}

}  // namespace

QString ShortenedFileName(const QString& fileName, const QFont& font, int width) {
  const QFontMetrics metrics(font);
  if (metrics.horizontalAdvance(fileName) <= width) return fileName;
  const qsizetype slash = fileName.lastIndexOf('/');
  const QString folder = fileName.left(slash < 0 ? 0 : slash);
  const QString tail = fileName.mid(slash < 0 ? 0 : slash);
  // Cuts from the folder's end, one character at a time: "/home/user/a.txt" is tried as
  // "/home/user.../a.txt", then "/home/use.../a.txt". A name without a slash has no folder and
  // skips the loop.
  for (qsizetype kept = folder.size(); kept > 0; --kept) {
    const QString candidate = folder.left(kept) + "..." + tail;
    if (metrics.horizontalAdvance(candidate) <= width) return candidate;
  }
  // May still be wider than `width`, since the file name is not cut.
  return "..." + tail;
}

TMRUList::TMRUList(QObject* parent) : QObject(parent) {}

TMRUList::~TMRUList() {
  if (entries_.Has(mrAutoSave)) {
    try {
      entries_.Save();
    } catch (const std::exception&) {
      // A destructor cannot report; the list is only a convenience.
    }
  }
  ClearMenu();
}

void TMRUList::SetVisible(bool value) {
  visible_ = value;
  RebuildMenu();
}

void TMRUList::SetIniFile(const std::string& value) {
  entries_.IniFile = value;
  if (!loading_ && entries_.Has(mrAutoLoad)) Reload();
}

void TMRUList::SetIniSection(const std::string& value) {
  entries_.IniSection = value;
  if (!loading_ && entries_.Has(mrAutoLoad)) Reload();
}

void TMRUList::Loaded() { StartLoaded(AnchorValid()); }

// Asks only for the anchor's owner; RebuildMenu checks for the menu itself and puts nothing in
// until there is one.
void TMRUList::LoadedBeforeItsMenu() { StartLoaded(anchor_ && anchor_->parent()); }

void TMRUList::StartLoaded(bool anchorValid) {
  // Cleared before RebuildMenu below, which would otherwise return at once. It stays cleared when
  // the anchor is refused.
  loading_ = false;
  if (!anchorValid) throw std::runtime_error("Invalid Anchor!");
  if (entries_.Has(mrAutoLoad)) entries_.Load();
  RebuildMenu();
}

void TMRUList::Load() {
  entries_.Load();
  RebuildMenu();
}

void TMRUList::Reload() {
  Load();
  RebuildMenu();
}

void TMRUList::Add(const QString& fileName) {
  entries_.Add(Utf8Bytes(fileName));
  RebuildMenu();
}

void TMRUList::HideItem(const QString& fileName) {
  entries_.HideItem(Utf8Bytes(fileName));
  RebuildMenu();
}

bool TMRUList::AnchorValid() const {
  // The anchor is a QPointer and turns null when its action is deleted elsewhere.
  if (!anchor_ || !anchor_->parent()) return false;
  return Position == TMRUPosition::mpNewMenu ? anchor_->menu<QMenu*>() != nullptr : ParentMenu(anchor_) != nullptr;
}

// Call only after AnchorValid: the anchor is used unchecked, and the menu is then known to exist.
QMenu* TMRUList::TargetMenu() const {
  return Position == TMRUPosition::mpNewMenu ? anchor_->menu<QMenu*>() : ParentMenu(anchor_);
}

void TMRUList::ClearMenu() {
  // Deleting an action also removes it from its menu.
  for (QAction* action : created_) delete action;
  created_.clear();
}

QString TMRUList::Caption(const TMRUEntries::Shown& entry) const {
  QString name = Utf8Text(entry.name);
  if (entries_.Has(mrShortFileNames))
    name = ShortenedFileName(name, QApplication::font("QMenu"), entries_.MaxItemWidth());
  // Added after the shortening, so the width limit covers the name alone. The "&" makes the first
  // digit the access key, as in "&3  name".
  if (entries_.Has(mrShowNumber)) name = "&" + QString::number(entry.number) + "  " + name;
  return name;
}

void TMRUList::RebuildMenu() {
  if (loading_) return;
  // Done before the checks, so a list made invisible or left without its anchor still takes its
  // old entries out.
  ClearMenu();
  if (!AnchorValid() || !visible_) return;
  QMenu* menu = TargetMenu();
  const auto shown = entries_.ShownEntries();
  // Entries go before `before` (null: at the end of the menu).
  QAction* before = nullptr;
  const QList<QAction*> actions = menu->actions();
  if (Position == TMRUPosition::mpNewMenu) {
    before = actions.value(0, nullptr);
  } else {
    // With the menu "Open", "Exit" and "Exit" as anchor, mpBefore gives index 1, "Exit" itself;
    // mpAfter gives 2, past the end, so null and the entries are appended.
    const qsizetype at = actions.indexOf(anchor_.data()) + (Position == TMRUPosition::mpAfter ? 1 : 0);
    before = actions.value(at, nullptr);
  }
  QObject* owner = anchor_->parent();
  auto insert = [&](QAction* action) {
    // Inserting each action before the same one keeps them in the order of the calls.
    menu->insertAction(before, action);
    created_.append(action);
  };
  auto separator = [&] {
    auto* line = new QAction(owner);
    line->setSeparator(true);
    insert(line);
  };
  if (!shown.empty() && entries_.Has(mrLineBefore)) separator();
  for (const auto& entry : shown) {
    auto* action = new QAction(Caption(entry), owner);
    const QString fullName = Utf8Text(entry.name);
    action->setStatusTip(QString("Open file: %1").arg(fullName));
    // The index in the whole list, which differs from the shown number once an entry is skipped.
    action->setData(entry.listIndex);
    if (OnGetImageIndex) action->setIcon(OnGetImageIndex(fullName));
    // The name is captured by value, because `shown` is gone by the time of a click.
    connect(action, &QAction::triggered, this, [this, fullName] {
      if (OnMruClick) OnMruClick(fullName);
    });
    insert(action);
  }
  if (!shown.empty() && entries_.Has(mrLineAfter)) separator();
  // An anchor with a submenu is greyed out when there is nothing to show.
  if (Position == TMRUPosition::mpNewMenu) anchor_->setEnabled(!shown.empty());
}
