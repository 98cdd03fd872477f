#include "app/shell/forms/qt/viewerpopup.h"

#include <QAction>
#include <QMenu>

#include "app/host/editcommands.h"
#include "app/lib/text/qt/screentext.h"

namespace {

struct TPopupEntry {
  TPopupItem Item;
  const char* Caption;
  bool Checkable;
};

// The menu's items in order, each with a letter of its own (the Edit
// menu's where it has the command); a null caption is a separator, and the
// review marks are the window's own sub-menu.
constexpr TPopupEntry kEntries[] = {
    {TPopupItem::TypingList, "T&yping list", false},
    {TPopupItem::Cut, "Cu&t", false},
    {TPopupItem::Copy, "&Copy", false},
    {TPopupItem::Paste, "&Paste", false},
    {TPopupItem::ReviewSeparator, nullptr, false},
    {TPopupItem::ReviewMarks, nullptr, false},
    {TPopupItem::Memo, "&Memo", true},
    {TPopupItem::Override, "&Override", true},
    {TPopupItem::FormatOverride, "&Format override", true},
    {TPopupItem::Addition, "A&ddition", true},
    {TPopupItem::InsertRow, kInsertRowText.Caption, false},
    {TPopupItem::DeleteRow, kDeleteRowText.Caption, false},
    {TPopupItem::InsertColumn, kInsertColumnText.Caption, false},
    {TPopupItem::DeleteColumn, kDeleteColumnText.Caption, false},
    {TPopupItem::RsiView, "&RSI view", false},
    {TPopupItem::Print, "Pr&int", false},
    {TPopupItem::CloseForm, "Clo&se form", false},
};

// A line shows only between two shown groups: none at either end and none
// beside another (the links' own line and the review marks' line meet when
// no clipboard command shows).
void HideStraySeparators(QMenu& menu) {
  QAction* lastLine = nullptr;
  bool itemBefore = false;
  for (QAction* action : menu.actions()) {
    if (!action->isVisible()) continue;
    if (!action->isSeparator()) {
      itemBefore = true;
      lastLine = nullptr;
    } else if (!itemBefore || lastLine != nullptr) {
      action->setVisible(false);
    } else {
      lastLine = action;
    }
  }
  if (lastLine != nullptr) lastLine->setVisible(false);
}

}  // namespace

TViewerPopup::TViewerPopup(QWidget* owner, std::function<void(TPopupItem)> run, std::function<QMenu*()> reviewMarks)
    : menu_(new QMenu(owner)), run_(std::move(run)), reviewMarks_(std::move(reviewMarks)) {
  menu_->setObjectName(QStringLiteral("HTMLPopUp"));
  // The items are made as the menu first opens: connected first, so every
  // other handler of its opening finds them.
  QObject::connect(menu_, &QMenu::aboutToShow, menu_, [this] { MakeItems(); });
  // The typing list's key works on the focused field whether or not the
  // menu offered the item last time: a window action of its own.
  auto* typingKey = new QAction(owner);
  typingKey->setObjectName(QStringLiteral("HTMLPopUpTypingList"));
  typingKey->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Down));
  owner->addAction(typingKey);
  QObject::connect(typingKey, &QAction::triggered, menu_, [run = run_] { run(TPopupItem::TypingList); });
}

void TViewerPopup::MakeItems() {
  if (!items_.empty()) return;
  for (const TPopupEntry& entry : kEntries) {
    if (entry.Item == TPopupItem::ReviewMarks) {
      // The same commands as the Edit menu's, checked by the idle update.
      if (QMenu* marks = reviewMarks_ ? reviewMarks_() : nullptr) {
        menu_->addMenu(marks);
        items_[entry.Item] = marks->menuAction();
      }
      continue;
    }
    QAction* action = entry.Caption == nullptr ? menu_->addSeparator() : menu_->addAction(ScreenText(entry.Caption));
    action->setCheckable(entry.Checkable);
    const TPopupItem item = entry.Item;
    if (entry.Caption != nullptr)
      QObject::connect(action, &QAction::triggered, menu_, [run = run_, item] { run(item); });
    items_[item] = action;
  }
  items_[TPopupItem::TypingList]->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Down));
}

void TViewerPopup::ClearLinks() {
  for (QAction* action : linkItems_) {
    menu_->removeAction(action);
    delete action;
  }
  linkItems_.clear();
}

void TViewerPopup::Apply(const TPopupMenu& states) {
  MakeItems();
  for (const auto& [item, action] : items_) {
    const TCommandUi& ui = states[item];
    action->setVisible(ui.Shown);
    action->setEnabled(ui.Enabled);
    if (action->isCheckable()) action->setChecked(ui.Checked);
  }
  HideStraySeparators(*menu_);
}

QAction* TViewerPopup::Item(TPopupItem item) {
  MakeItems();
  const auto found = items_.find(item);
  return found != items_.end() ? found->second : nullptr;
}
