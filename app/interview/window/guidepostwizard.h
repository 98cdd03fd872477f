// TDlgGuidepostWizard: the pop-up dialog in which the interview shows a page
// that a pop-up link names. It holds its own interview pane without the
// section tree and page caption; Next on the last page closes it with OK.
// Every way of closing accepts the pending entry first.
#pragma once

#include <QDialog>
#include <cstdint>
#include <functional>

class QMenu;
class TNewTutorial;

class TDlgGuidepostWizard : public QDialog {
 public:
  explicit TDlgGuidepostWizard(QWidget* parent = nullptr);

  TNewTutorial& Frame() { return *frame_; }
  QMenu& ContextMenu() { return *menu_; }
  // "Goto source code": the main window is told the page (0x240F), then
  // the dialog closes.
  std::function<void(std::int32_t pageReference)> OnGotoSourceCode;
  void GotoSourceCode();

 protected:
  void done(int result) override;

 private:
  void BuildMenu();
  void ContextMenuPopup();

  TNewTutorial* frame_ = nullptr;
  QMenu* menu_ = nullptr;
};
