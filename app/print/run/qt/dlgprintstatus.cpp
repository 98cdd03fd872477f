// The "Print Status" dialog.
#include "app/print/run/qt/dlgprintstatus.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QVBoxLayout>

#include "app/lib/printer/kbprinter.h"
#include "app/lib/text/clientname.h"
#include "app/lib/text/qt/screentext.h"
#include "app/print/run/printrun.h"
#include "app/print/run/qt/runpages.h"
#include "app/viewer/printer/htmlprinter.h"
#include "framework/module/ikbclient.h"

namespace {

// Runs a print job inside a modal window on the GUI thread. ShowModal fills one row per list and
// enters exec; the first show event queues StartRun, which builds the run as a local object and
// blocks until it ends. Meanwhile the run reports back through the view methods, and ProcessEvents
// lets an Abort press in. StartRun then copies the results into members and closes the dialog,
// after which ShowModal returns the result or throws the kept error.
constexpr int kDialogWidth = 432;
constexpr int kDialogHeight = 228;
constexpr int kLineHeight = 16;
constexpr int kLeftInset = 3;
constexpr int kStateOffset = 100;  // the state starts this far left of the line's right edge
// How long the dialog stays after the last return, so that its state is seen.
constexpr int kClosingDelayMs = 100;

// A return's line: its name at the left, after a tab its state near the
// right edge.
class ClientLineDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // The line is split at its first tab; without one the whole text is the name. With a rectangle
  // from 0 and 400 wide, right() is 399, so the name starts at 3 and the state at 299.
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const bool selected = (option.state & QStyle::State_Selected) != 0;
    painter->fillRect(option.rect, option.palette.brush(selected ? QPalette::Highlight : QPalette::Base));
    painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    const QString line = index.data().toString();
    const qsizetype tab = line.indexOf('\t');
    const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
    QRect left = option.rect.adjusted(kLeftInset, 0, 0, 0);
    painter->drawText(left, flags, tab < 0 ? line : line.left(tab));
    if (tab >= 0) {
      QRect right(option.rect.right() - kStateOffset, option.rect.top(), kStateOffset, option.rect.height());
      painter->drawText(right, flags, line.mid(tab + 1));
    }
  }
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    return {QStyledItemDelegate::sizeHint(option, index).width(), kLineHeight};
  }
};

// Plain text is forced because a QLabel otherwise guesses the format and could take a name
// containing tags as markup.
QLabel* PlainLabel(QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setTextFormat(Qt::PlainText);
  return label;
}

}  // namespace

TDlgPrintStatus::TDlgPrintStatus(QWidget* parent, TKBPrinter& printer, TPdfOutput* pdf)
    : QDialog(parent), printer_(printer), pdf_(pdf) {
  setWindowTitle(kPrintStatusCaption);
  setFixedSize(kDialogWidth, kDialogHeight);
  BuildControls();
  try {
    printer_.PrinterIndex();  // the printer settles on its default printer now
  } catch (const EPrinter&) {
    // No default printer: the run selects its printers by name.
  }
}

TDlgPrintStatus::~TDlgPrintStatus() = default;

void TDlgPrintStatus::BuildControls() {
  auto* layout = new QVBoxLayout(this);
  clientListBox_ = new QListWidget(this);
  clientListBox_->setObjectName("ClientListBox");
  // The view does not own its delegate, so the list box is made its parent to have it deleted.
  clientListBox_->setItemDelegate(new ClientLineDelegate(clientListBox_));
  layout->addWidget(clientListBox_);

  auto* status = new QGroupBox(this);
  status->setObjectName("StatusGroupBox");
  auto* grid = new QGridLayout(status);
  const char* captions[] = {"Client:", "File:", "Form:", "Printer:"};
  // Addresses of the label members, so that the loop below fills the members themselves; the three
  // arrays must stay in the same order.
  QLabel** values[] = {&clientName_, &fileName_, &formName_, &printerName_};
  const char* names[] = {"ClientName", "FileName", "FormName", "PrinterName"};
  for (int row = 0; row < 4; ++row) {
    grid->addWidget(new QLabel(captions[row], status), row, 0);
    *values[row] = PlainLabel(status);
    (*values[row])->setObjectName(names[row]);
    grid->addWidget(*values[row], row, 1);
  }
  grid->setColumnStretch(1, 1);
  layout->addWidget(status);

  abortButton_ = new QPushButton("Abort", this);
  abortButton_->setObjectName("Button1");
  abortButton_->setDefault(true);
  layout->addWidget(abortButton_, 0, Qt::AlignHCenter);
  // Pressing stops the run at once, without waiting for the release.
  connect(abortButton_, &QPushButton::pressed, this, [this] { AbortPressed(); });
}

int TDlgPrintStatus::Run(std::vector<std::unique_ptr<TPrintList>> lists) {
  lists_ = std::move(lists);
  return ShowModal();
}

int TDlgPrintStatus::RunSingleForm(IKBClient* client, const TFormPrintRequest& request) {
  if (client == nullptr) return QDialog::Rejected;
  // These values stay set after the run, so a later Run on this dialog uses them unless the caller
  // sets them again.
  FieldCodeOption = request.FieldCodeOption;
  PrinterIndex = request.PrinterIndex;
  lists_.clear();
  lists_.emplace_back(SingleFormList(client, request));
  return ShowModal();
}

int TDlgPrintStatus::ShowModal() {
  // Cleared for each exec, or showEvent would not start a second run on the same dialog.
  started_ = false;
  printed_.clear();
  error_ = nullptr;
  clientListBox_->clear();
  // A list without a client still gets a row, since SetReturnState uses the row number as the
  // index into lists_.
  for (const auto& list : lists_)
    clientListBox_->addItem(ScreenText(list->Client != nullptr ? ClientNameForUser(*list->Client) : ""));
  const int result = exec();
  if (error_) std::rethrow_exception(std::exchange(error_, nullptr));
  return result;
}

void TDlgPrintStatus::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A dialog can get further show events while it is open; only the first may start the run.
  if (started_) return;
  started_ = true;
  // Started from the event loop once the dialog is up, not inside showing it.
  QTimer::singleShot(0, this, [this] { StartRun(); });
}

void TDlgPrintStatus::StartRun() {
  // The page printers are built before the run, so the callback looks up run_ at each call and
  // answers false while it is null.
  TRunPagePrinters pages([this] { return run_ != nullptr && run_->Stopped(); });
  pages.ViewOptions = ViewOptions;
  pages.FieldCodeOption = FieldCodeOption;
  TPrintRun run(printer_, pages, *this, pdf_);
  run.PrinterIndex = PrinterIndex;
  run.LoadSettings = LoadSettings;
  ConnectHeaderText(pages, run);
  // Points to a local object: it must be null again before this method returns, and its being set
  // is what makes AbortPressed stop the run instead of closing.
  run_ = &run;
  try {
    run.Run(lists_);
  } catch (...) {
    // Kept here because exceptions must not pass through Qt's event loop; ShowModal throws it
    // again outside exec.
    error_ = std::current_exception();
  }
  run_ = nullptr;
  aborted_ = run.Aborted();
  blockedFormMessage_ = run.BlockedFormMessage();
  printed_ = run.Printed();
  sheetsPrinted_ = run.SheetsPrinted();
  const int result = aborted_ || error_ ? QDialog::Rejected : QDialog::Accepted;
  if (aborted_ || error_) done(result);
  else QTimer::singleShot(kClosingDelayMs, this, [this, result] { done(result); });
}

// Does not close the dialog during a run; StartRun does that through done() once the run has
// returned.
void TDlgPrintStatus::reject() { AbortPressed(); }

void TDlgPrintStatus::AbortPressed() {
  if (run_ != nullptr) run_->Abort();
  else QDialog::done(QDialog::Accepted);
}

// Labels are repainted directly, as the run holds the GUI thread and ordinary updates would wait
// for the next ProcessEvents.
void TDlgPrintStatus::ShowReturn(const std::string& clientName, const std::string& fileName) {
  clientName_->setText(ScreenText(clientName));
  fileName_->setText(ScreenText(fileName));
  formName_->clear();  // the last return's form and printer are not this one's
  printerName_->clear();
  for (QLabel* label : {clientName_, fileName_, formName_, printerName_}) label->repaint();
}

void TDlgPrintStatus::ShowForm(const std::string& formName) {
  formName_->setText(ScreenText(formName));
  formName_->repaint();
}

void TDlgPrintStatus::ShowPrinter(const std::string& printerName) {
  printerName_->setText(Utf8Text(printerName));
  printerName_->repaint();
}

void TDlgPrintStatus::SetReturnState(std::int32_t index, const std::string& state) {
  if (index < 0 || index >= clientListBox_->count()) return;
  const auto& list = lists_[static_cast<std::size_t>(index)];
  const std::string name = list->Client != nullptr ? ClientNameForUser(*list->Client) : std::string();
  // The line is rebuilt from the client's name, so a new state replaces the last one: "Miller"
  // with "Done" becomes "Miller", a tab and "Done".
  clientListBox_->item(index)->setText(ScreenText(name + "\t" + state));
  clientListBox_->setCurrentRow(index);
  clientListBox_->repaint();
}

// Button and close events are handled inside this call, so AbortPressed can run while the run is
// still on the stack.
void TDlgPrintStatus::ProcessEvents() { QCoreApplication::processEvents(); }
