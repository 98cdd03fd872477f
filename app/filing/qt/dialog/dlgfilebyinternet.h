// The modal "File by Internet" dialog: the filing frame above a row of
// buttons (List, Copy, Print..., and on the right Submit and Close) that
// follow the frame's busy state once the first of them is pressed.
#pragma once

#include <QDialog>

#include "app/filing/qt/dialog/filingframewidget.h"

class QPushButton;
class TMousePressButton;

class TDlgFileByInternet : public QDialog {
 public:
  explicit TDlgFileByInternet(const FilingFrameConfig& config, TKBPrinter* printer = nullptr,
                              QWidget* parent = nullptr);

  TFrameFileByInternetWidget& Frame() { return *frame_; }

 private:
  QWidget* BuildFooter();
  // The handlers of the four buttons; each lets the buttons follow the
  // frame first.
  void SubmitFileToInlandRevenue(TShiftState shift);
  void ListSubmissionsToInlandRevenue();
  void btnCopyClick();
  void btnPrintClick();
  void FollowFrame();
  void FrameEnableControls(bool enabled);

  TFrameFileByInternetWidget* frame_;
  QPushButton* btnList_ = nullptr;
  QPushButton* btnCopy_ = nullptr;
  QPushButton* btnPrint_ = nullptr;
  TMousePressButton* btnSubmit_ = nullptr;
  QPushButton* btnClose_ = nullptr;
};
