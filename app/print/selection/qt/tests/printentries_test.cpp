// The print entries end to end over a return of the built module: the
// warning, the selection and the run into a PDF file; the one-form dialog's
// choices as the one-form print receives them.
#include "app/print/selection/qt/printentries.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTreeWidget>
#include <filesystem>

#include "app/lib/controls/qt/exttabbar.h"
#include "app/lib/printer/kbprinter.h"
#include "app/lib/printer/qt/qtprinting.h"
#include "app/lib/printer/qt/testing/poppler.h"
#include "app/print/prefile/qt/dlgprefilewarning.h"
#include "app/print/run/qt/dlgprintstatus.h"
#include "app/print/run/qt/pdfoutput.h"
#include "app/print/selection/printselection.h"
#include "app/print/selection/qt/dlgprintoneform.h"
#include "app/print/selection/qt/dlgprintselection.h"
#include "app/print/selection/qt/selectiontree.h"
#include "app/print/selection/testing/namedpdfprompt.h"
#include "app/print/selection/testing/selectionreturn.h"
#include "app/print/setup/testing/testprinters.h"
#include "framework/formset/formset.h"
#include "framework/moduledef/printers.h"
#include "platform/testing/temphome.h"
#include "qtshared/testing/modaldriver.h"
#include "qtshared/testing/referenceshot.h"
#include "qtshared/testing/widgetapp.h"

namespace {

namespace fs = std::filesystem;

// Runs the print entries with a driver answering their dialogs, and judges them by the text of the
// PDF file or by the request the one-form dialog gives back. The fixture routes each printer class
// of the return to the PDF printer and answers the file name question itself, so a print ends in
// one known file. Dialog handlers must be queued before an entry is called, since the call does
// not return until its modal dialogs have closed. Members are constructed in the order declared,
// which the later ones rely on: the PDF output takes the printer, the driver and the prompt.
class PrintEntriesTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { TestWidgetApplication(); }

  PrintEntriesTest() {
    host.Printer = &printer;
    host.Pdf = &pdf;
    // Warnings are collected instead of shown, so a test can assert that none came. The lambda
    // writes to this fixture's list even when the host is copied.
    host.ShowWarning = [this](const std::string& text) { warnings.push_back(text); };
    // The constructor uses this index as a subscript below, so the PDF printer has to be in the
    // printer list.
    pdfIndex = PDFPrinterIndex(printer);
    file = home.Temp() / "return.pdf";
    prompt.name = file.string();
    // Every printer class of the return prints on the PDF printer.
    TKBPrinterCollection& classes = *ret.ret.FormSet()->GetPrinters();
    for (std::int32_t i = 0; i < classes.Count(); ++i)
      classes.Items(i)->PanelInfo.PrinterName = printer.Printers()[static_cast<std::size_t>(pdfIndex)].EntryText();
  }

  // The final "-" makes pdftotext write to standard output, which is the text returned here. Call
  // it only after a run has written the file.
  QString PdfText() { return Poppler("pdftotext", {"-layout", QString::fromStdString(file.string()), "-"}); }

  platform::testing::TempHome home{"print-entries"};
  // False leaves out the spouse, so the selection tree has a single top-level return.
  TSelectionTestReturn ret{false};
  TQtPrinterDriver driver{true};
  TKBPrinter printer{driver};
  TNamedPdfPrompt prompt;
  TQtPdfOutput pdf{printer, driver, prompt};
  TPrintEntryHost host;
  std::vector<std::string> warnings;
  int pdfIndex = -1;
  fs::path file;
};

// The client copy's form item of the return's node whose caption starts
// with the form's short name and ":".
QTreeWidgetItem* ClientCopyForm(TDlgPrintSelection& dialog, const QString& shortName) {
  // The top-level item is the return and its first child is print set 0, which the test return
  // names "Client copy".
  QTreeWidgetItem* forms = dialog.PrintTree().topLevelItem(0)->child(0);
  for (int i = 0; i < forms->childCount(); ++i)
    if (forms->child(i)->text(0).startsWith(shortName + QLatin1Char(':'))) return forms->child(i);
  // ADD_FAILURE marks the test failed without stopping it, so a form is still returned for the
  // caller to go on with.
  ADD_FAILURE() << "no form " << shortName.toStdString();
  return forms->child(0);
}

// Space toggles the current item, so this unticks a form that is already ticked. The item is made
// current first because the key press goes to the tree, not to an item.
void Tick(TDlgPrintSelection& dialog, QTreeWidgetItem* item) {
  dialog.PrintTree().setCurrentItem(item);
  QTest::keyClick(&dialog.PrintTree(), Qt::Key_Space);
}

TEST_F(PrintEntriesTest, WarningThenSelectionThenTheTickedFormsOnlyInThePdf) {
  qttesting::TModalDriver dialogs;
  dialogs.Then<TDlgPreFileWarning>([](TDlgPreFileWarning& warning) {
    EXPECT_EQ(warning.ClientTabs().count(), 1) << "a new return has warnings";
    warning.accept();
  });
  dialogs.Then<TDlgPrintSelection>([](TDlgPrintSelection& selection) {
    // Forms of the first set open ticked, so these two calls take the forms out of the print.
    Tick(selection, ClientCopyForm(selection, QStringLiteral("SA102Page1")));  // share schemes
    Tick(selection, ClientCopyForm(selection, QStringLiteral("SA103L")));      // Lloyd's underwriters
    selection.DefaultPrinter().setChecked(false);  // each printer class's printer: the PDF printer
    // Return pressed in the tree has to confirm the dialog, so accept() is not called directly.
    QTest::keyClick(&selection.PrintTree(), Qt::Key_Return);
  });
  dialogs.LetRun<TDlgPrintStatus>();
  std::vector<TPrintedReturn> afterRun;
  // The callback holds a reference to a local of this test, while the host is a fixture member
  // that outlives it. Nothing may run a print through this host after the test body ends.
  host.AfterRun = [&afterRun](const std::vector<TPrintedReturn>& printed) { afterRun = printed; };
  EXPECT_TRUE(PrintReturns(host, ret.Taxpayer()));
  EXPECT_TRUE(dialogs.Done());
  EXPECT_EQ(dialogs.Unexpected, 0);
  ASSERT_EQ(afterRun.size(), 1u) << "the return printed is handed over once the run is over";
  EXPECT_EQ(afterRun[0].Client, ret.Taxpayer());

  const QString text = PdfText();
  // The three phrases that must appear come from different forms, up to the last of the set, so a
  // run that stopped early would fail here. The two that must be missing belong to the unticked
  // forms.
  EXPECT_TRUE(text.contains("About you")) << "personal information";
  EXPECT_TRUE(text.contains("Question 1: Employment")) << "the tax return";
  EXPECT_TRUE(text.contains("Non-residence")) << "the last form of the set";
  EXPECT_FALSE(text.contains("Approved savings-related options")) << "share schemes unticked";
  EXPECT_FALSE(text.contains("Lloyd's membership number")) << "Lloyd's underwriters unticked";
  EXPECT_TRUE(warnings.empty());
}

TEST_F(PrintEntriesTest, StoppingAtTheWarningOrTheSelectionOrWithNothingTickedPrintsNothing) {
  {
    // Each block has its own driver, so the count of unexpected dialogs starts afresh for each way
    // of stopping.
    qttesting::TModalDriver dialogs;
    dialogs.Then<TDlgPreFileWarning>([](TDlgPreFileWarning& warning) { warning.reject(); });
    EXPECT_FALSE(PrintReturns(host, ret.Taxpayer()));
    EXPECT_TRUE(dialogs.Done());
    EXPECT_EQ(dialogs.Unexpected, 0) << "no selection after the warning's Cancel";
  }
  {
    qttesting::TModalDriver dialogs;
    dialogs.Then<TDlgPreFileWarning>([](TDlgPreFileWarning& warning) { warning.accept(); });
    dialogs.Then<TDlgPrintSelection>([](TDlgPrintSelection& selection) { selection.reject(); });
    EXPECT_FALSE(PrintReturns(host, ret.Taxpayer()));
    EXPECT_EQ(dialogs.Unexpected, 0);
  }
  {
    qttesting::TModalDriver dialogs;
    dialogs.Then<TDlgPreFileWarning>([](TDlgPreFileWarning& warning) { warning.accept(); });
    dialogs.Then<TDlgPrintSelection>([](TDlgPrintSelection& selection) {
      // Toggling the return's own item clears everything beneath it, so the dialog is accepted
      // with nothing left to print.
      Tick(selection, selection.PrintTree().topLevelItem(0));  // the family's only return
      selection.accept();
    });
    EXPECT_FALSE(PrintReturns(host, ret.Taxpayer()));
    EXPECT_TRUE(dialogs.Done());
    EXPECT_EQ(dialogs.Unexpected, 0) << "no status dialog";
  }
  // One check covers all three blocks: they share the file name and nothing deletes the file in
  // between.
  EXPECT_FALSE(fs::exists(file));
}

TEST_F(PrintEntriesTest, OneFormDialogOffersTheWholeFormOrPagesAndNoSelection) {
  // Printers of the test's own, so that the dialog looks the same on every machine.
  TMeasuredDriver testDriver;
  UseTestPrinters(testDriver, {"LPT1:"}, {});
  TKBPrinter testPrinter(testDriver);
  // Only the printer is replaced in the copy. The PDF output and the warning list are still the
  // fixture's.
  TPrintEntryHost testHost = host;
  testHost.Printer = &testPrinter;
  qttesting::TModalDriver dialogs;
  dialogs.Then<TDlgPrintOneForm>([&](TDlgPrintOneForm& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "Print One Form");
    EXPECT_EQ(dialog.EntireForm().text(), "&Entire Form");
    EXPECT_TRUE(dialog.EntireForm().isChecked());
    EXPECT_EQ(dialog.findChildren<QRadioButton*>().size(), 2) << "the whole form or pages, no selection";
    EXPECT_EQ(dialog.FromPage().minimum(), 1);
    EXPECT_EQ(dialog.ToPage().maximum(), 30);
    EXPECT_EQ(dialog.Printers().currentText(), "Laser on LPT1:") << "the program's current printer";
    EXPECT_EQ(dialog.Printers().count(), 2);
    EXPECT_TRUE(dialog.Collate().isChecked());
    // The picture is compared before accept(), while the dialog still shows its opening state.
    ExpectLooksLikeReference(dialog, "app/print/selection/qt/tests/printoneform.png");
    dialog.accept();
  });
  const auto whole = AskFormPrint(testHost, {});
  ASSERT_TRUE(whole);
  // The whole form comes back as 0 to 30. The upper bound is not reduced by one, as a page number
  // entered by the user is.
  EXPECT_EQ(whole->PageFrom, 0);
  EXPECT_EQ(whole->PageTo, 30);
  EXPECT_EQ(whole->Copies, 1);
  EXPECT_EQ(whole->FieldCodeOption, 0);
  EXPECT_EQ(dialogs.Unexpected, 0);
}

TEST_F(PrintEntriesTest, OneFormPagesArePassedLessOneAndShiftCtrlPrintsFieldCodes) {
  struct Case {
    Qt::KeyboardModifiers held;
    std::uint8_t fieldCodes;
  } cases[] = {{Qt::NoModifier, 0},
               {Qt::ShiftModifier, 0},
               {Qt::ControlModifier, 0},
               {Qt::ShiftModifier | Qt::ControlModifier, 1}};
  for (const Case& c : cases) {
    // A new driver for each case, because a handler answers one dialog and each pass opens
    // another.
    qttesting::TModalDriver dialogs;
    dialogs.Then<TDlgPrintOneForm>([&](TDlgPrintOneForm& dialog) {
      dialog.Printers().setCurrentIndex(pdfIndex);
      // Neither radio button is touched, though the dialog opens on the entire form. Setting the
      // page numbers has to be enough to choose pages, or the request would come back as 0 to 30.
      dialog.ToPage().setValue(3);
      dialog.FromPage().setValue(2);
      dialog.Copies().setValue(2);
      QPushButton* ok = dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
      // A simulated click carries the held modifier keys with it, which a direct accept() would
      // not.
      QTest::mouseClick(ok, Qt::LeftButton, c.held);
    });
    const auto chosen = AskFormPrint(host, {});
    ASSERT_TRUE(chosen);
    // Pages are numbered from 1 in the dialog and from 0 in the request: 2 to 3 becomes 1 to 2.
    EXPECT_EQ(chosen->PageFrom, 1);
    EXPECT_EQ(chosen->PageTo, 2);
    EXPECT_EQ(chosen->Copies, 2);
    EXPECT_EQ(chosen->PrinterIndex, pdfIndex);
    EXPECT_EQ(printer.PrinterIndex(), pdfIndex) << "the chosen printer is the program's now";
    // Shift or Ctrl alone leaves the option at 0; both held together give 1.
    EXPECT_EQ(chosen->FieldCodeOption, c.fieldCodes) << c.held;
  }
  qttesting::TModalDriver cancelled;
  cancelled.Then<TDlgPrintOneForm>([](TDlgPrintOneForm& dialog) { dialog.reject(); });
  // A cancelled dialog gives an empty optional, not a request with default values.
  EXPECT_FALSE(AskFormPrint(host, {}));
}

TEST_F(PrintEntriesTest, OneFormPrintsItsPagesIntoThePdf) {
  constexpr std::int32_t kTaxReturn = 11;
  TFormPrintRequest request;
  request.FormNumber = kTaxReturn;
  request.PrinterIndex = static_cast<std::int16_t>(pdfIndex);
  // Pages count from 0 here, so an upper bound of 0 ends the print with the form's first page.
  request.PageTo = 0;
  // This entry is given a finished request, so no dialog driver is set up. The PDF text and the
  // empty warning list show how it went.
  PrintSingleForm(host, ret.Taxpayer(), request);
  const QString text = PdfText();
  EXPECT_TRUE(text.contains("Question 1: Employment"));
  EXPECT_FALSE(text.contains("About you")) << "one form only";
  EXPECT_TRUE(warnings.empty());
}

}  // namespace
