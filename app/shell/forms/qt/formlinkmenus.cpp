/*
 * Builds the Back and Drill down buttons and fills their menus afresh each time one is about to
 * show, so neither menu has to track changes in the history or the focused field. A click on Back
 * or on a menu item goes to the form tabs, while Drill down itself asks the viewer in front to
 * follow the link. These commands run inside the window's RunGuarded; the fills do not.
 */
#include "app/shell/forms/qt/formlinkmenus.h"

#include <QAction>
#include <QMenu>

#include "app/host/forminfront.h"
#include "app/lib/text/qt/screentext.h"
#include "app/shell/commands/qt/commandbar.h"
#include "app/shell/commands/qt/toollayout.h"
#include "app/shell/forms/formmenus.h"
#include "app/shell/forms/formtabs.h"
#include "app/shell/returns/returncommands.h"
#include "app/shell/window/qt/hostwindow.h"
#include "app/viewer/view/kbviewer.h"
#include "framework/datamodel.h"
#include "framework/errors.h"
#include "framework/module/ikbclient.h"
#include "framework/module/ikbformset.h"

namespace {

// The inclusion mask of a form copy in use.
constexpr std::uint8_t kIncludedMask = 64;

}  // namespace

TFormLinkMenus::TFormLinkMenus(QWidget& parent, TCommandBar& bar, TFormTabs& tabs, IHostWindow& window)
    : parent_(parent), bar_(bar), tabs_(tabs), window_(window) {
  // Both menus are children of parent_, so Qt deletes them with it.
  backTrackMenu_ = new QMenu(&parent_);
  QObject::connect(backTrackMenu_, &QMenu::aboutToShow, &parent_, [this] { FillBackTrackMenu(); });
  backButton_ = &bar_.AddOwnButton(QStringLiteral("Back"), kBackTrackButton);
  backButton_->setMenu(backTrackMenu_);
  QObject::connect(backButton_, &QAction::triggered, &parent_,
                   [this] { window_.RunGuarded([this] { tabs_.GoBack(0); }); });

  jumpMenu_ = new QMenu(&parent_);
  QObject::connect(jumpMenu_, &QMenu::aboutToShow, &parent_, [this] { FillJumpMenu(); });
  drillDownButton_ = &bar_.AddOwnButton(QStringLiteral("Drill down"), kJumpButton);
  drillDownButton_->setMenu(jumpMenu_);
  QObject::connect(drillDownButton_, &QAction::triggered, &parent_, [this] { OpenFieldLink(kFieldLinkForm); });
}

void TFormLinkMenus::OpenFieldLink(std::int32_t kind) {
  window_.RunGuarded([this, kind] {
    // Asking for the viewer builds a forms browser that is not built yet; with no viewer in front
    // the command does nothing.
    if (IKBViewer* viewer = window_.FormInFront().Viewer()) viewer->OpenFieldLink(kind);
  });
}

void TFormLinkMenus::DropDownJumpMenu() { bar_.DropDown(*drillDownButton_); }

void TFormLinkMenus::SetHints(const std::string& back, const std::string& drillDown) {
  backButton_->setToolTip(ScreenText(back));
  drillDownButton_->setToolTip(ScreenText(drillDown));
}

// The focused field's links; an item follows its link as a hyperlink.
void TFormLinkMenus::FillJumpMenu() {
  jumpMenu_->clear();
  // Emptied along with the menu, before the early return, so that items and links keep matching by
  // index.
  jumpLinks_.clear();
  IKBViewer* viewer = window_.FormInFront().Viewer();
  if (viewer == nullptr) return;
  viewer->FillJumpMenu(jumpLinks_);
  for (std::size_t i = 0; i < jumpLinks_.size(); ++i) {
    const TJumpItem& item = jumpLinks_[i];
    QAction* action = jumpMenu_->addAction(ScreenText(item.Caption));
    action->setToolTip(ScreenText(item.Hint));
    // Only a checked link's item is checkable; the others show no check state.
    action->setCheckable(item.Checked);
    action->setChecked(item.Checked);
    QObject::connect(action, &QAction::triggered, &parent_, [this, i] {
      window_.RunGuarded([this, i] {
        // The item holds an index, not the link, so it is checked against the list as it is at the
        // click.
        if (i >= jumpLinks_.size()) return;
        // A copy, so that a refill of jumpLinks_ while the form opens cannot pull the link away.
        const TXRefAndFlags link = jumpLinks_[i].Record;
        tabs_.FollowFormLink(link, link.Copy, static_cast<std::int16_t>(link.Row));
      });
    });
  }
}

// One item per back-track entry, newest first; its form's captions, checked
// when the copy is in the return.
void TFormLinkMenus::FillBackTrackMenu() {
  backTrackMenu_->clear();
  TReturnCommands* commands = window_.ReturnCommands();
  IKBClient* client = commands != nullptr ? commands->CurrentClient() : nullptr;
  // Without an open client the menu stays empty, even if the history has entries.
  if (client == nullptr) return;
  IKBFormSet* formSet = client->GetFormSet();
  TBackTrackForms forms;
  forms.Caption = [formSet, client](std::int32_t style, const TPagePosition& p) -> std::optional<std::string> {
    TFormInformationAbstract* definition = formSet != nullptr ? formSet->GetFormInfo(p.FormNo, 0) : nullptr;
    if (definition == nullptr) return std::nullopt;
    // An invalid index means no caption for this entry, and the rest of the menu still fills.
    try {
      return formSet->GetFormCaption(style, definition, p.Slip, 0, client);
    } catch (const EInvalidIndex&) {
      return std::nullopt;
    }
  };
  forms.Included = [client](const TPagePosition& p) {
    return client->IsFormIncludedByNo(nullptr, p.FormNo, kIncludedMask, static_cast<std::int16_t>(p.Slip));
  };
  for (const TBackTrackItem& item : BackTrackItems(tabs_.BackTrack(), forms)) {
    QAction* action = backTrackMenu_->addAction(ScreenText(item.Caption));
    action->setToolTip(ScreenText(item.Hint));
    // A click toggles the item's check, but the next fill sets it again from the return.
    action->setCheckable(true);
    action->setChecked(item.Checked);
    // Copied because item ends with the loop and the click comes later. Picking index 2 goes back
    // to the third newest entry and drops entries 0 to 2.
    const std::size_t index = item.Index;
    QObject::connect(action, &QAction::triggered, &parent_,
                     [this, index] { window_.RunGuarded([this, index] { tabs_.GoBack(index); }); });
  }
}
