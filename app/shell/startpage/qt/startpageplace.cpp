/*
 * Holds the pane of the start page and ties the page to the commands on the open return. The pane
 * is made at once but filled later through Build; until then page_ is null. The page's new, open
 * and bring-forward requests come back through callbacks that run inside the host's guard.
 */
#include "app/shell/startpage/qt/startpageplace.h"

#include <QVBoxLayout>

#include "app/shell/layouts/qt/paneplace.h"
#include "app/shell/returns/returncommands.h"
#include "app/shell/startpage/qt/startpageview.h"
#include "app/shell/window/qt/hostwindow.h"

TStartPagePlace::TStartPagePlace(QWidget& window, TModuleManager& manager, IKBServices& services, IHostWindow& host,
                                 std::function<std::vector<std::string>()> recentFiles,
                                 std::function<void()> knownFilesChanged)
    : manager_(manager),
      services_(services),
      host_(host),
      recentFiles_(std::move(recentFiles)),
      knownFilesChanged_(std::move(knownFilesChanged)) {
  // The callback holds this object's address, so the object must stay where it is for as long as
  // the pane can still be filled.
  place_ = new TPanePlace([this](TPanePlace& place) { Build(place); }, &window, TPanePlace::TFillWhen::StillShown);
}

// The page with its module tree; the known returns are listed as it shows.
void TStartPagePlace::Build(TPanePlace& place) {
  // Each callback below keeps its own copy of run, because the page calls them after Build has
  // returned.
  const auto run = [this](const std::function<void(TReturnCommands&)>& command) {
    host_.RunGuarded([&, this] { command(*host_.ReturnCommands()); });
  };
  TStartPageView::THost host{
      [run](IKBModule* module) { run([=](TReturnCommands& commands) { commands.NewReturn(module); }); },
      [run](IKBModule* module) { run([=](TReturnCommands& commands) { commands.OpenReturnDialog(module); }); },
      [run](IKBModule* module) { run([=](TReturnCommands& commands) { commands.BringForwardDialog(module); }); },
      [run](const std::u16string& file) { run([&](TReturnCommands& commands) { commands.OpenReturn(file, false); }); },
      [run](const std::u16string& file) {
        run([&](TReturnCommands& commands) { commands.BringForward(file, nullptr); });
      },
      recentFiles_,
      knownFilesChanged_,
  };
  page_ = new TStartPageView(manager_, services_, std::move(host), &place);
  auto* layout = new QVBoxLayout(&place);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(page_);
  page_->BuildModuleTree();
  page_->ShowKnownReturns();
}

TStartPageView& TStartPagePlace::Page() {
  // Filling runs Build, which sets page_; without it the dereference below could meet a null page.
  place_->Fill();
  return *page_;
}

void TStartPagePlace::ShowKnownReturns() {
  if (page_ != nullptr) page_->ShowKnownReturns();
}
