// Printing a couple's return from the window on a machine without a print
// queue (the test home has none): File > Print through the pre-file warning
// and Print Selection to the PDF printer, with the module's margins on a
// first run; Print setup's printer list chosen by mouse and by keys, and its
// choices kept from one run of the program to the next; help and printing
// in one run, each through the library it loads when first used.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QImage>
#include <QInputDialog>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <filesystem>
#include <limits>
#include <set>
#include <stdexcept>

#include "app/help/qt/helpenginelibrary.h"
#include "app/help/qt/helpnavigation.h"
#include "app/help/qt/helpwindow.h"
#include "app/lib/controls/qt/extlistview.h"
#include "app/lib/entry/qt/editwidget.h"
#include "app/lib/libraries/qt/programlibrary.h"
#include "app/lib/printer/qt/printerslibrary.h"
#include "app/lib/printer/qt/qtprinting.h"
#include "app/lib/printer/qt/testing/poppler.h"
#include "app/print/prefile/qt/dlgprefilewarning.h"
#include "app/print/run/qt/dlgprintstatus.h"
#include "app/print/selection/printselection.h"
#include "app/print/selection/qt/dlgprintoneform.h"
#include "app/print/selection/qt/dlgprintselection.h"
#include "app/print/selection/qt/selectiontree.h"
#include "app/print/setup/qt/dlgprintsetup.h"
#include "app/print/setup/qt/marginfield.h"
#include "app/print/setup/qt/printerpanel.h"
#include "app/shell/modules/modulemanagerwithicons.h"
#include "app/shell/qt/program/mainwindow.h"
#include "app/shell/statusbar/qt/statusmonitors.h"
#include "app/tests/journeys/journey.h"
#include "base/regini.h"
#include "framework/collection.h"
#include "framework/header/history.h"
#include "framework/messages.h"
#include "framework/module/ikbclient.h"
#include "framework/module/ikbfile.h"
#include "framework/module/ikbformset.h"
#include "module/calc/fields/sa100.h"
#include "module/calc/fields/sa103.h"
#include "module/calc/fields/sa105.h"
#include "module/calc/fields/sa108p1.h"
#include "module/calc/fields/sa108page2.h"
#include "qtshared/testing/guardedwait.h"

namespace journeys {
namespace {

constexpr std::int32_t kSelfEmployment = fields::SA103::kForm;
constexpr std::int32_t kProperty = fields::SA105::kForm;
constexpr std::int32_t kMainReturn = fields::SA100::kForm;
constexpr std::int32_t kCapitalGainsPage1 = fields::SA108P1::kForm;
constexpr std::int32_t kCapitalGainsPage2 = fields::SA108Page2::kForm;

// The print command's dialogs answered as they come, by their kind: the
// update reminder not now, the pre-file warning gone on from, Print
// Selection as the test wants it then Print, the PDF name of each return
// typed in turn (each return is a file of its own); the print status dialog
// is left to run and its page count noted.
class PrintDialogs {
 public:
  PrintDialogs(Journey& journey, std::vector<std::string> pdfs) : journey_(journey), pdfs_(std::move(pdfs)) {}

  std::function<void(TDlgPrintSelection&)> InSelection;
  std::vector<std::string> seen;
  int sheetsPrinted = -1;

  void Arm() {
    journey_.ArmDialog("the print command's dialogs", [this](QWidget& dialog) { Answer(dialog); });
  }

 private:
  // The next dialog is armed before this one closes: closing it lets the
  // command go on to the next.
  void Answer(QWidget& dialog) {
    if (auto* status = dynamic_cast<TDlgPrintStatus*>(&dialog)) {
      if (seen.empty() || seen.back() != "status") {
        seen.push_back("status");
        QObject::connect(status, &QDialog::finished, [this, status] { sheetsPrinted = status->SheetsPrinted(); });
      }
      Arm();  // the PDF name's prompt comes over it
      return;
    }
    if (auto* warning = dynamic_cast<TDlgPreFileWarning*>(&dialog)) {
      seen.push_back("warning");
      Arm();
      warning->accept();
      return;
    }
    if (auto* oneForm = dynamic_cast<TDlgPrintOneForm*>(&dialog)) {
      seen.push_back("one form");
      oneForm->Printers().setCurrentIndex(oneForm->Printers().findText(kPdfPrinterName));
      Arm();
      oneForm->accept();
      return;
    }
    if (auto* selection = dynamic_cast<TDlgPrintSelection*>(&dialog)) {
      seen.push_back("selection");
      if (InSelection) InSelection(*selection);
      Arm();
      selection->accept();
      return;
    }
    if (auto* input = qobject_cast<QInputDialog*>(&dialog)) {
      seen.push_back("pdf name");
      const std::size_t asked = static_cast<std::size_t>(std::count(seen.begin(), seen.end(), "pdf name"));
      input->setTextValue(QString::fromStdString(pdfs_[std::min(asked, pdfs_.size()) - 1]));
      Arm();
      input->accept();
      return;
    }
    if (auto* box = qobject_cast<QMessageBox*>(&dialog)) {
      // The update reminder comes first only where the update program is
      // beside the program; it is answered and left out of the order.
      if (!box->text().contains("check for an update")) seen.push_back("message: " + box->text().toStdString());
      Arm();
      if (QAbstractButton* no = box->button(QMessageBox::No)) no->click();
      else box->accept();
      return;
    }
    ADD_FAILURE() << "an unexpected dialog: " << dialog.windowTitle().toStdString();
    if (auto* plain = qobject_cast<QDialog*>(&dialog)) plain->reject();
  }

  Journey& journey_;
  std::vector<std::string> pdfs_;
};

// Runs File > Print with the dialogs answered; the window settles after.
TStep PrintTheReturn(PrintDialogs& dialogs) {
  return {"print the return from File > Print", [&dialogs](Journey& journey) {
            dialogs.Arm();
            Menu({"File", "Print"}).Do(journey);
            Journey::Settle();
            journey.DisarmDialog();  // armed again for the status dialog's prompts
          }};
}

// Runs Form > Print (F12) on the form in front with the dialogs answered:
// "Print One Form" on the PDF printer, then the PDF's name.
TStep PrintTheFormInFront(PrintDialogs& dialogs) {
  return {"print the form in front with F12", [&dialogs](Journey& journey) {
            dialogs.Arm();
            Press(Qt::Key_F12).Do(journey);
            Journey::Settle();
            journey.DisarmDialog();
          }};
}

// Runs the audit list's pop-up Print (the auditor shown with Ctrl+F9) with
// the dialogs answered.
TStep PrintTheAuditReport(PrintDialogs& dialogs) {
  return {"print the audit report from the audit list's pop-up", [&dialogs](Journey& journey) {
            Press(Qt::Key_F9, Qt::ControlModifier).Do(journey);
            Journey::Settle();
            auto* list = journey.Window().findChild<QListView*>(QStringLiteral("AuditBox"));
            ASSERT_NE(list, nullptr) << "no audit list";
            ASSERT_GT(list->model()->rowCount(), 0) << "no audit message to point at";
            const QModelIndex first = list->model()->index(0, 0);
            list->setCurrentIndex(first);
            dialogs.Arm();
            // The pop-up runs its own loop: Print is chosen in it once it shows.
            QTimer::singleShot(0, list, [] {
              auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
              if (menu == nullptr) return;
              if (QAction* print = FindAction(menu->actions(), QStringLiteral("Print"))) menu->setActiveAction(print);
              QTest::keyClick(menu, Qt::Key_Return);
            });
            const QPoint at = list->visualRect(first).center();
            QContextMenuEvent event(QContextMenuEvent::Mouse, at, list->viewport()->mapToGlobal(at));
            QApplication::sendEvent(list->viewport(), &event);
            Journey::Settle();
            journey.DisarmDialog();
          }};
}

// The form nodes of the ticked print set of each return, as the selection
// shows them: (client, form, copy).
struct FormNode {
  std::size_t Return;
  std::int32_t Form;
  std::int16_t Copy;
  bool operator<(const FormNode& other) const {
    return std::tie(Return, Form, Copy) < std::tie(other.Return, other.Form, other.Copy);
  }
  bool operator==(const FormNode&) const = default;
};

// With Ticked, only the form nodes ticked.
std::set<FormNode> ListedForms(const TPrintSelection& selection, bool ticked = false) {
  std::set<FormNode> forms;
  for (const auto& top : selection.Roots())
    for (const auto& set : top->Children) {
      if (set->State != kTicked) continue;
      for (const auto& form : set->Children)
        if (!ticked || form->State == kTicked) forms.insert({form->Return, form->Item->FormNumber, form->Item->Copy});
    }
  return forms;
}

// Ticks or unticks the form node with the keyboard: the node chosen, Space.
void ToggleWithSpace(TSelectionTree& tree, std::size_t returnIndex, std::int32_t form, std::int16_t copy) {
  for (QTreeWidgetItemIterator it(&tree); *it; ++it) {
    const TSelectionNode* node = TSelectionTree::NodeOf(*it);
    if (node == nullptr || node->Kind != TSelectionNodeKind::Form || node->Return != returnIndex) continue;
    if (node->Parent->State != kTicked || node->Item->FormNumber != form || node->Item->Copy != copy) continue;
    tree.setCurrentItem(*it);
    QTest::keyClick(&tree, Qt::Key_Space);
    return;
  }
  ADD_FAILURE() << "no node of form " << form << " copy " << copy << " in return " << returnIndex;
}

bool HasPrintedHistory(IKBClient* client) {
  TKBCollection* records = client != nullptr ? client->GetHistoryRecords() : nullptr;
  if (records == nullptr) return false;
  for (std::int32_t i = 0; i < records->Count(); ++i) {
    const auto* record = static_cast<const TClientHistoryRecord*>(records->At(i));
    if (ClientActionText(record->Action) == "Printed") return true;
  }
  return false;
}

// The words' horizontal extent on a PDF's first page and the page's width,
// in points, as pdftotext lays them out.
struct TextExtent {
  double Left = std::numeric_limits<double>::max();
  double Right = 0;
  double PageWidth = 0;
};

TextExtent WordsExtent(const std::string& pdf) {
  const QString boxes = Poppler("pdftotext", {"-bbox", "-f", "1", "-l", "1", QString::fromStdString(pdf), "-"});
  TextExtent extent;
  const QRegularExpressionMatch page = QRegularExpression(R"re(<page width="([\d.]+)")re").match(boxes);
  if (page.hasMatch()) extent.PageWidth = page.captured(1).toDouble();
  QRegularExpressionMatchIterator words =
      QRegularExpression(R"re(<word xMin="([\d.]+)" yMin="[\d.]+" xMax="([\d.]+)")re").globalMatch(boxes);
  while (words.hasNext()) {
    const QRegularExpressionMatch word = words.next();
    extent.Left = std::min(extent.Left, word.captured(1).toDouble());
    extent.Right = std::max(extent.Right, word.captured(2).toDouble());
  }
  return extent;
}

// The module's design side margins: 200 tenths of a millimetre, 2 cm, in points.
constexpr std::int16_t kDesignSideMargin = 200;
constexpr double kTwoCentimetres = 20 / 25.4 * 72;
constexpr double kPointTolerance = 0.5;
// The printer classes' rows: "SA jacket", "SA forms", "Letters".
constexpr int kFormsClassRow = 1;
constexpr char kFormsClass[] = "SA forms";

void ChooseRow(TDlgPrintSetup& dialog, int row) {
  TExtListView& list = dialog.PrinterList();
  ASSERT_LT(row, list.topLevelItemCount());
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.topLevelItem(row)).center());
  ASSERT_EQ(list.currentItem(), list.topLevelItem(row));
}

QCheckBox& CheckBox(TDlgPrintSetup& dialog, const char* text) {
  for (QCheckBox* box : dialog.findChildren<QCheckBox*>())
    if (box->text() == QString::fromLatin1(text)) return *box;
  throw std::logic_error(std::string("Print setup has no check box ") + text);
}

QCheckBox& StatusBox(TDlgPrintSetup& dialog) { return CheckBox(dialog, "Print Status Box"); }

// Whether the program has loaded the library of that name from its folder.
bool ProgramLibraryLoaded(const char* fileName) {
  const std::string path = (std::filesystem::path(ProgramLibraryFolder()) / fileName).string();
  void* handle = dlopen(path.c_str(), RTLD_LAZY | RTLD_NOLOAD);
  if (handle == nullptr) return false;
  dlclose(handle);  // drops only the reference taken here
  return true;
}

// A margin box of the chosen row takes a length typed as a user does.
void TypeMargin(TDlgPrintSetup& dialog, TMarginField& field, const char* length) {
  TEditWidget& margin = field.Edit();
  ASSERT_TRUE(qttesting::WaitForWindowActive(&dialog));
  QTest::mouseClick(&margin, Qt::LeftButton, {}, margin.rect().center());
  ASSERT_TRUE(qttesting::WaitUntil([&margin] { return margin.hasFocus(); })) << "the margin has no keyboard";
  QTest::keyClicks(&margin, length);
  QTest::keyClick(&margin, Qt::Key_Tab);
}

QRadioButton& TextColour(TDlgPrintSetup& dialog, const QString& choice) {
  for (QGroupBox* group : dialog.findChildren<QGroupBox*>()) {
    if (group->title() != QStringLiteral("Text")) continue;
    for (QRadioButton* button : group->findChildren<QRadioButton*>())
      if (button->text() == choice) return *button;
  }
  throw std::logic_error("Print setup has no text colour " + choice.toStdString());
}

// The pixels of a PDF's first page, as poppler renders it.
QImage RenderedFirstPage(const std::string& pdf, const std::string& prefix) {
  Poppler("pdftoppm", {"-png", "-r", "60", "-f", "1", "-l", "1", "-singlefile", QString::fromStdString(pdf),
                       QString::fromStdString(prefix)});
  return QImage(QString::fromStdString(prefix + ".png"));
}

// A pixel whose red, green and blue differ: a colour, not a grey.
bool Coloured(QRgb pixel) {
  const int r = qRed(pixel), g = qGreen(pixel), b = qBlue(pixel);
  return std::max({r, g, b}) - std::min({r, g, b}) > 8;
}

class PrintJourney : public Journey {
 protected:
  void OpenCouple() {
    MakeReturn("Couple.S03", "couple-print.txt");
    StartWindow();
    Run({OpenFile("Couple.S03")});
  }
  // Each return's PDF file: the taxpayer's, then the spouse's.
  std::vector<std::string> PdfNames() const { return {HomeFile("John.pdf").string(), HomeFile("Mary.pdf").string()}; }
  // The page count and the text of the files printed (a return with
  // nothing ticked has none); -1 pages when one is not a PDF.
  int PdfPages() const {
    int pages = 0;
    for (const std::string& pdf : PrintedPdfs()) {
      const QRegularExpressionMatch count =
          QRegularExpression(R"(Pages:\s+(\d+))").match(Poppler("pdfinfo", {QString::fromStdString(pdf)}));
      if (!count.hasMatch()) return -1;
      pages += count.captured(1).toInt();
    }
    return pages;
  }
  QString PdfText() const {
    QString text;
    for (const std::string& pdf : PrintedPdfs())
      text += Poppler("pdftotext", {"-layout", QString::fromStdString(pdf), "-"});
    return text;
  }
  std::vector<std::string> PrintedPdfs() const {
    std::vector<std::string> printed;
    for (const std::string& pdf : PdfNames())
      if (std::filesystem::exists(pdf)) printed.push_back(pdf);
    return printed;
  }
};

TEST_F(PrintJourney, TheWholeCouplesReturnPrintsToThePdfPrinterWithoutAPrintQueue) {
  OpenCouple();
  PrintDialogs dialogs(*this, PdfNames());
  std::set<FormNode> listed, ticked;
  dialogs.InSelection = [&listed, &ticked](TDlgPrintSelection& selection) {
    listed = ListedForms(selection.Selection());
    ticked = ListedForms(selection.Selection(), true);
  };
  Run({PrintTheReturn(dialogs)});

  ASSERT_GE(dialogs.seen.size(), 2u);
  EXPECT_EQ(dialogs.seen[0], "warning");
  EXPECT_EQ(dialogs.seen[1], "selection");
  // Both clients' pages: every self-employment copy of each.
  for (const FormNode& business :
       {FormNode{0, kSelfEmployment, 0}, FormNode{0, kSelfEmployment, 1}, FormNode{1, kSelfEmployment, 0}})
    EXPECT_EQ(listed.count(business), 1u) << "return " << business.Return << " copy " << business.Copy;
  // Printed as the selection opens: the pages each return has in use, the
  // capital gains page that holds the disposal typed in the table among them.
  const std::set<FormNode> inUse = {{0, kMainReturn, 0},        {0, kSelfEmployment, 0},   {0, kSelfEmployment, 1},
                                    {0, kCapitalGainsPage1, 0}, {1, kMainReturn, 0},       {1, kSelfEmployment, 0},
                                    {1, kProperty, 0},          {1, kCapitalGainsPage2, 0}};
  EXPECT_EQ(ticked, inUse);
  ASSERT_GT(dialogs.sheetsPrinted, 0);
  EXPECT_EQ(PrintedPdfs(), PdfNames()) << "a file for each return";
  EXPECT_EQ(PdfPages(), dialogs.sheetsPrinted) << "a PDF page for each sheet the run printed";
  const QString text = PdfText();
  for (const char* figure :
       {"John", "Mary", "Alder Joinery", "41,234", "Birch Carpentry", "52,345", "Cedar Bakery", "63,456", "3,400",
        "2,800", "Alder Mills shares", "14,500", "Orchard field, Ely", "96,000"})
    EXPECT_TRUE(text.contains(QString::fromLatin1(figure))) << figure;
  EXPECT_FALSE(text.contains("Working")) << "no screen-only text on paper";
  // A form's copies print beside it, as the navigator lists them: the second
  // business before the capital gains page that follows the business pages.
  const QString john = Poppler("pdftotext", {"-layout", QString::fromStdString(PdfNames()[0]), "-"});
  EXPECT_LT(john.indexOf("Alder Joinery"), john.indexOf("Birch Carpentry"));
  EXPECT_LT(john.indexOf("Birch Carpentry"), john.indexOf("Alder Mills shares"));
  // Every page is headed with the print set, the return's name and the date
  // ("Date in heading" is on), and numbered within its form.
  const struct {
    std::string pdf;
    const char* name;
  } returns[] = {{PdfNames()[0], "Smith, John"}, {PdfNames()[1], "Smith, Mary"}};
  for (const auto& printed : returns) {
    const QString file = QString::fromStdString(printed.pdf);
    const QRegularExpression heading(QString("Copy for Inland Revenue: %1 - \\d\\d/\\d\\d/\\d{4}").arg(printed.name));
    const QRegularExpression footer(R"(Page (\d+) of (\d+))");
    const QRegularExpressionMatch pages = QRegularExpression(R"(Pages:\s+(\d+))").match(Poppler("pdfinfo", {file}));
    ASSERT_TRUE(pages.hasMatch());
    for (int page = 1; page <= pages.captured(1).toInt(); ++page) {
      const QString number = QString::number(page);
      const QString onPage = Poppler("pdftotext", {"-layout", "-f", number, "-l", number, file, "-"});
      EXPECT_TRUE(onPage.contains(heading)) << printed.name << " page " << page << ":\n" << onPage.toStdString();
      const QRegularExpressionMatch numbered = footer.match(onPage);
      EXPECT_TRUE(numbered.hasMatch() && numbered.captured(1).toInt() <= numbered.captured(2).toInt())
          << printed.name << " page " << page;
    }
  }
  EXPECT_TRUE(HasPrintedHistory(Window().File()->GetClient()));
  EXPECT_TRUE(HasPrintedHistory(Window().File()->GetSpouse()));
  // Printing changes no figure: the return is not marked Modified.
  EXPECT_NE(Window().StatusMonitors().PanelText(0).toStdString(), "Modified");
  EXPECT_FALSE(Window().File()->Get_ModifiedSinceSave());
}

TEST_F(PrintJourney, TwoFormsUntickedInPrintSelectionAreNotPrinted) {
  OpenCouple();
  PrintDialogs dialogs(*this, PdfNames());
  dialogs.InSelection = [](TDlgPrintSelection& selection) {
    ToggleWithSpace(selection.PrintTree(), 1, kMainReturn, 0);
    ToggleWithSpace(selection.PrintTree(), 1, kProperty, 0);
  };
  Run({PrintTheReturn(dialogs)});

  const QString text = PdfText();
  ASSERT_FALSE(text.isEmpty());
  EXPECT_TRUE(text.contains("John")) << "the taxpayer's pages left ticked";
  for (const char* gone : {"3,400", "2,800"})
    EXPECT_FALSE(text.contains(QString::fromLatin1(gone))) << gone << ": the spouse's unticked pages";
  EXPECT_EQ(PdfPages(), dialogs.sheetsPrinted);
}

// Print setup with the default printer's box unticked: every row of the
// printer list chosen with the mouse and then with the keys, then OK; once
// more, then Cancel. The program runs on and takes the next command.
TEST_F(PrintJourney, PrintSetupsEveryRowChosenByMouseAndKeysThenOkOrCancel) {
  OpenCouple();
  for (const bool ok : {true, false}) {
    int rows = 0;
    Run({InDialog("Print setup",
                  [&rows, ok](QWidget& widget) {
                    auto& dialog = dynamic_cast<TDlgPrintSetup&>(widget);
                    if (dialog.UseDefaultPrinter().isChecked()) dialog.UseDefaultPrinter().click();
                    TExtListView& list = dialog.PrinterList();
                    rows = list.topLevelItemCount();
                    // No print queue: every class prints on the PDF printer, which
                    // the panel lists beside the queues.
                    for (int row = 0; row < rows; ++row)
                      EXPECT_EQ(list.topLevelItem(row)->text(1).toStdString(), kPdfPrinterName) << row;
                    EXPECT_GE(dialog.FormPrinter().PrinterCombo().findText(kPdfPrinterName), 0);
                    for (int row = 0; row < rows; ++row) {
                      QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                                        list.visualItemRect(list.topLevelItem(row)).center());
                      EXPECT_EQ(list.currentItem(), list.topLevelItem(row));
                    }
                    QTest::keyClick(&list, Qt::Key_Home);
                    for (int row = 1; row < rows; ++row) QTest::keyClick(&list, Qt::Key_Down);
                    EXPECT_EQ(list.currentItem(), list.topLevelItem(rows - 1));
                    if (ok) dialog.accept();
                    else dialog.reject();
                  }),
         Menu({"File", "Print setup..."})});
    EXPECT_EQ(rows, 3) << "the return module's printer classes";
    EXPECT_TRUE(Window().isVisible());
  }
}

// The first printer class run with the design defaults of its module: a
// return printed on a first run keeps 2 cm clear at either side of the page.
TEST_F(PrintJourney, AFirstRunPrintsWithTheModulesSideMarginsOf2Cm) {
  OpenCouple();
  PrintDialogs dialogs(*this, PdfNames());
  Run({PrintTheReturn(dialogs)});
  ASSERT_TRUE(std::filesystem::exists(PdfNames().front()));
  const TextExtent text = WordsExtent(PdfNames().front());
  ASSERT_GT(text.PageWidth, 0);
  EXPECT_GE(text.Left, kTwoCentimetres - kPointTolerance) << "the left margin";
  EXPECT_LE(text.Right, text.PageWidth - kTwoCentimetres + kPointTolerance) << "the right margin";
}

// Print setup's choices for the forms' printer class (a left margin of 3 in
// the user's unit and the status box) are written when the program ends
// and shown again at the next start.
TEST_F(PrintJourney, PrintSetupsChoicesAreKeptAfterExitAndRestart) {
  StartWindow();
  std::int16_t chosenLeft = 0;
  Run({InDialog("Print setup: the forms' left margin 3 and the status box, OK",
                [&chosenLeft](QWidget& widget) {
                  auto& dialog = dynamic_cast<TDlgPrintSetup&>(widget);
                  ChooseRow(dialog, kFormsClassRow);
                  EXPECT_EQ(dialog.FormLeftMargin().Value(), kDesignSideMargin) << "the module's design margin";
                  TEditWidget& margin = dialog.FormLeftMargin().Edit();
                  // The click gives the box the keyboard once the dialog is the active window.
                  ASSERT_TRUE(qttesting::WaitForWindowActive(&dialog));
                  QTest::mouseClick(&margin, Qt::LeftButton, {}, margin.rect().center());
                  ASSERT_TRUE(qttesting::WaitUntil([&margin] { return margin.hasFocus(); }))
                      << "the margin has no keyboard";
                  QTest::keyClicks(&margin, "3");
                  QTest::keyClick(&margin, Qt::Key_Tab);
                  chosenLeft = dialog.FormLeftMargin().Value();
                  StatusBox(dialog).click();
                  dialog.accept();
                }),
       Menu({"File", "Print setup..."}), Menu({"File", "Exit"}),
       Check("the choices are in the settings", [&chosenLeft](Journey& journey) {
         // The module stays loaded in this process: its settings are read back here.
         const std::vector<com::ComPtr<IKBModule>> modules = ReturnModules(journey.Window().Manager());
         ASSERT_FALSE(modules.empty());
         TRegIniFile printers(modules.front().As<IKBFormSet>()->GetRegistryKey() + "\\Printers");
         EXPECT_EQ(printers.ReadInteger(kFormsClass, "LeftMargin", -1), chosenLeft);
         EXPECT_TRUE(printers.ReadBool(kFormsClass, "PrintStatusIndicators", false));
       })});
  ASSERT_NE(chosenLeft, kDesignSideMargin) << "the margin typed was not taken";
  StartWindow();
  Run({InDialog("Print setup shows the choices, Cancel",
                [chosenLeft](QWidget& widget) {
                  auto& dialog = dynamic_cast<TDlgPrintSetup&>(widget);
                  ChooseRow(dialog, kFormsClassRow);
                  EXPECT_EQ(dialog.FormLeftMargin().Value(), chosenLeft);
                  EXPECT_EQ(dialog.FormRightMargin().Value(), kDesignSideMargin);
                  EXPECT_TRUE(StatusBox(dialog).isChecked());
                  dialog.reject();
                }),
       Menu({"File", "Print setup..."})});
}

// Help and printing come from libraries the program loads when they are
// first used: in one run, F1 opens the help window on a page with its
// contents beside it, the page prints to the PDF printer, the return prints
// from File > Print, and Print setup's Properties open the page set-up.
TEST_F(PrintJourney, HelpAndPrintingLoadTheirLibrariesOnFirstUse) {
  OpenCouple();
  help::TDlgVadaDoru* help = nullptr;
  const std::string helpPdf = HomeFile("Help.pdf").string();
  Run({Press(Qt::Key_F1), Check("the help window shows a page beside its contents", [&help](Journey&) {
         for (QWidget* window : QApplication::topLevelWidgets())
           if (auto* shown = dynamic_cast<help::TDlgVadaDoru*>(window); shown != nullptr && shown->isVisible())
             help = shown;
         ASSERT_NE(help, nullptr) << "no help window";
         EXPECT_FALSE(help->Content().document()->firstBlock().text().isEmpty());
         ASSERT_NE(help->Navigation(), nullptr) << "no help engine";
         EXPECT_GT(help->Navigation()->count(), 0);
         EXPECT_TRUE(ProgramLibraryLoaded(help::kHelpEngineLibraryFile));
       })});
  ASSERT_NE(help, nullptr);
  ASSERT_TRUE(help->PrintPage({kPdfPrinterName, QString::fromStdString(helpPdf)}));
  const QString heading = help->Content().document()->firstBlock().text();
  EXPECT_TRUE(Poppler("pdftotext", {QString::fromStdString(helpPdf), "-"}).contains(heading)) << heading.toStdString();

  PrintDialogs dialogs(*this, PdfNames());
  Run({PrintTheReturn(dialogs)});
  EXPECT_EQ(PrintedPdfs(), PdfNames()) << "a file for each return";
  EXPECT_GT(PdfPages(), 0);

  bool pageSetUpShown = false;
  Run({TStep{"in the next dialog: Print setup: the forms' printer's page set-up, closed; Cancel",
             [&pageSetUpShown](Journey& journey) {
               journey.ArmDialog("Print setup", [&journey, &pageSetUpShown](QWidget& widget) {
                 auto& dialog = dynamic_cast<TDlgPrintSetup&>(widget);
                 if (dialog.UseDefaultPrinter().isChecked()) dialog.UseDefaultPrinter().click();
                 ChooseRow(dialog, kFormsClassRow);
                 // The page set-up runs inside this answer: the journey's
                 // driver meets it in its own event loop and closes it.
                 journey.ArmDialog("the forms' printer's page set-up", [&pageSetUpShown](QWidget& pageSetUp) {
                   pageSetUpShown = true;
                   if (auto* modal = qobject_cast<QDialog*>(&pageSetUp)) modal->reject();
                 });
                 dialog.FormPrinter().PropertiesButton().click();
                 dialog.reject();
               });
             }},
       Menu({"File", "Print setup..."})});
  EXPECT_TRUE(pageSetUpShown);
  EXPECT_TRUE(ProgramLibraryLoaded(printers::kPrintersLibraryFile));
}

// Each printer class governs the forms that print on it: with the rows'
// side margins set apart, the main return prints 3 cm in (its "SA jacket"
// row), the self-employment page 4 cm ("SA forms") and the audit report
// 5 cm ("Letters"), each measured on its PDF (not centred on the sheet).
TEST_F(PrintJourney, EachFormPrintsWithTheMarginsOfItsOwnRow) {
  OpenCouple();
  const char* const margins[] = {"30 mm", "40 mm", "50 mm"};
  Run({InDialog("Print setup: a left margin of its own for each row, not centred, OK",
                [&margins](QWidget& widget) {
                  auto& dialog = dynamic_cast<TDlgPrintSetup&>(widget);
                  for (int row = 0; row < 3; ++row) {
                    ChooseRow(dialog, row);
                    TypeMargin(dialog, dialog.FormLeftMargin(), margins[row]);
                    if (CheckBox(dialog, "Centre Horizontally").isChecked())
                      CheckBox(dialog, "Centre Horizontally").click();
                  }
                  dialog.accept();
                }),
       Menu({"File", "Print setup..."})});
  const struct {
    const char* form;
    const char* pdf;
    double millimetres;
  } printed[] = {{"Tax return (SA100)", "Jacket.pdf", 30}, {"Self-employment: Alder Joinery", "Forms.pdf", 40}};
  for (const auto& p : printed) {
    PrintDialogs dialogs(*this, {HomeFile(p.pdf).string()});
    Run({Navigate(p.form), PrintTheFormInFront(dialogs)});
    ASSERT_TRUE(std::filesystem::exists(HomeFile(p.pdf))) << p.form;
    const TextExtent text = WordsExtent(HomeFile(p.pdf).string());
    EXPECT_GE(text.Left, p.millimetres / 25.4 * 72 - kPointTolerance) << p.form;
    EXPECT_LT(text.Left, (p.millimetres + 10) / 25.4 * 72) << p.form << ": another row's margin";
  }
  PrintDialogs dialogs(*this, {HomeFile("Letters.pdf").string()});
  Run({PrintTheAuditReport(dialogs)});
  ASSERT_TRUE(std::filesystem::exists(HomeFile("Letters.pdf"))) << "the audit report";
  EXPECT_GE(WordsExtent(HomeFile("Letters.pdf").string()).Left, 50 / 25.4 * 72 - kPointTolerance);
}

// "Black and white" for the forms' row: the self-employment page prints
// without a coloured pixel (headings, rules, shading, all of it).
TEST_F(PrintJourney, APagePrintedInBlackAndWhiteHasNoColour) {
  OpenCouple();
  Run({InDialog("Print setup: the forms' text in black and white, OK",
                [](QWidget& widget) {
                  auto& dialog = dynamic_cast<TDlgPrintSetup&>(widget);
                  ChooseRow(dialog, kFormsClassRow);
                  TextColour(dialog, QStringLiteral("Black and white")).click();
                  dialog.accept();
                }),
       Menu({"File", "Print setup..."})});
  PrintDialogs dialogs(*this, {HomeFile("Plain.pdf").string()});
  Run({Navigate("Self-employment: Alder Joinery"), PrintTheFormInFront(dialogs)});
  const QImage page = RenderedFirstPage(HomeFile("Plain.pdf").string(), HomeFile("plain").string());
  ASSERT_FALSE(page.isNull()) << "the page was not rendered";
  int coloured = 0;
  for (int y = 0; y < page.height(); ++y)
    for (int x = 0; x < page.width(); ++x) coloured += Coloured(page.pixel(x, y)) ? 1 : 0;
  EXPECT_EQ(coloured, 0) << "coloured pixels on a page printed in black and white";
}

}  // namespace
}  // namespace journeys
