/*
 * Builds the dialog around the filing frame and passes its buttons' actions on to that frame. The
 * constructor stacks the frame over the footer, and BuildFooter makes the buttons and connects
 * them. The list, copy, print and submit handlers first call FollowFrame, which hooks
 * FrameEnableControls to the frame, and then start the action. From then on the frame's reports
 * switch all five buttons together.
 */
#include "app/filing/qt/dialog/dlgfilebyinternet.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "app/filing/qt/dialog/mousepressbutton.h"
#include "app/lib/text/qt/screentext.h"

namespace {

constexpr int kWidth = 700;
constexpr int kHeight = 500;
constexpr int kMinWidth = 450;
constexpr int kMinHeight = 310;
constexpr int kFooterHeight = 33;

// Buttons of the dialog never act as its default: Enter belongs to the
// control that has the focus.
template <typename Button = QPushButton>
Button* FooterButton(const char* name, const char* caption, const char* hint = nullptr) {
  auto* button = new Button(Utf8Text(caption));
  button->setObjectName(name);
  // A QPushButton inside a QDialog is auto-default unless told otherwise, so this flag has to be
  // cleared as well as the default one.
  button->setAutoDefault(false);
  button->setDefault(false);
  if (hint != nullptr) button->setToolTip(Utf8Text(hint));
  return button;
}

}  // namespace

TDlgFileByInternet::TDlgFileByInternet(const FilingFrameConfig& config, TKBPrinter* printer, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                          Qt::WindowCloseButtonHint) {
  setObjectName("DlgFileByInternet");
  setWindowTitle(QStringLiteral("File by Internet"));
  setModal(true);
  setMinimumSize(kMinWidth, kMinHeight);
  resize(kWidth, kHeight);
  frame_ = new TFrameFileByInternetWidget(config, printer, this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  // The stretch of 1 gives the frame all the extra height; the footer's is fixed.
  layout->addWidget(frame_, 1);
  layout->addWidget(BuildFooter());
  // Centres the dialog in the area the desktop leaves free. With 1920 by 1040 free from the
  // origin, the centres are (959, 519) and (349, 249), so the dialog moves to (610, 270). Without
  // a primary screen it isn't moved.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    move(screen->availableGeometry().center() - rect().center());
  }
}

QWidget* TDlgFileByInternet::BuildFooter() {
  // Made without a parent: the dialog's layout adopts the footer when the constructor adds it, and
  // the footer's own layout adopts the buttons.
  auto* footer = new QWidget;
  footer->setFixedHeight(kFooterHeight);
  btnList_ = FooterButton("btnList", "List");
  btnCopy_ = FooterButton("btnCopy", "Copy", "Copy response to clipboard");
  btnPrint_ = FooterButton("btnPrint", "Print...", "Print response from Government Gateway / Inland Revenue");
  btnSubmit_ = FooterButton<TMousePressButton>("btnSubmit", "Submit");
  btnClose_ = FooterButton("btnClose", "Close");
  auto* row = new QHBoxLayout(footer);
  row->setContentsMargins(4, 4, 4, 4);
  for (QPushButton* button : {btnList_, btnCopy_, btnPrint_}) row->addWidget(button);
  row->addStretch(1);
  row->addWidget(btnSubmit_);
  row->addWidget(btnClose_);

  // Submit acts on the mouse press because its handler needs the shift state, which the clicked
  // signal doesn't carry.
  btnSubmit_->OnMouseDown = [this](TShiftState shift) { SubmitFileToInlandRevenue(shift); };
  connect(btnList_, &QPushButton::clicked, this, [this] { ListSubmissionsToInlandRevenue(); });
  connect(btnCopy_, &QPushButton::clicked, this, [this] { btnCopyClick(); });
  connect(btnPrint_, &QPushButton::clicked, this, [this] { btnPrintClick(); });
  connect(btnClose_, &QPushButton::clicked, this, &QDialog::reject);
  return footer;
}

void TDlgFileByInternet::SubmitFileToInlandRevenue(TShiftState shift) {
  // The hook has to be in place before the frame starts, or the buttons would miss the report that
  // disables them.
  FollowFrame();
  frame_->SubmitFileToInlandRevenue(shift);
}

void TDlgFileByInternet::ListSubmissionsToInlandRevenue() {
  FollowFrame();
  frame_->ListSubmissionsToInlandRevenue();
}

void TDlgFileByInternet::btnCopyClick() {
  FollowFrame();
  frame_->CopySubmissionResponse();
}

void TDlgFileByInternet::btnPrintClick() {
  FollowFrame();
  frame_->PrintSubmissionResponse();
}

void TDlgFileByInternet::FollowFrame() {
  frame_->SetOnEnableControls([this](bool enabled) { FrameEnableControls(enabled); });
}

void TDlgFileByInternet::FrameEnableControls(bool enabled) {
  // The cast gives the list a single element type, which the loop needs to deduce it.
  for (QPushButton* button : {static_cast<QPushButton*>(btnSubmit_), btnClose_, btnList_, btnCopy_, btnPrint_}) {
    button->setEnabled(enabled);
  }
}
