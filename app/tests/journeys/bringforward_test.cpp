// Last year's file brought forward into a new return, checked, saved and
// opened again: what came from last year is kept.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QMessageBox>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/audit/qt/auditpanel.h"
#include "app/audit/qt/testing/auditfeatureof.h"
#include "app/shell/features/qt/featureregistry.h"
#include "app/shell/qt/program/mainwindow.h"
#include "app/shell/statusbar/qt/statusmonitors.h"
#include "app/tests/journeys/journey.h"
#include "module/calc/fields/sa100.h"
#include "module/calc/fields/sainfo.h"
#include "module/prevyear/testing/filelines.h"
#include "platform/fileaccess.h"
#include "testpaths.h"

namespace journeys {
namespace {

namespace SA100 = fields::SA100;

TEST_F(Journey, LastYearsFileIsBroughtForwardCheckedSavedAndReopened) {
  std::filesystem::copy_file(std::filesystem::path(FISCORA_SOURCE_DIR) / "tools/tests/retcalc/lastyear.TAX",
                             HomeFile("lastyear.TAX"));
  const TBox firstNames = TextBox(SA100::kShape, SA100::kFirstNamesText);
  StartWindow();
  Run({BringForward("lastyear.TAX"), Navigate("Tax return (SA100)"), ShowsInBox(firstNames, "John"),
       // Checking: the auditor, then the first message.
       Press(Qt::Key_F9, Qt::ControlModifier),
       Check("the auditor shows",
             [](Journey& journey) { EXPECT_TRUE(AuditFeatureOf(journey.Window()).Panel().isVisible()); }),
       Press(Qt::Key_F9), SaveAs("Brought.S03"), AnswerDialog("OK"), Menu({"File", "Close"}), OpenFile("Brought.S03"),
       Navigate("Tax return (SA100)"), ShowsInBox(firstNames, "John")});
  ExpectStored("Brought.S03", {{TextBox(SA100::kShape, SA100::kYourUniqueTaxpayerReferenceText), "1234567890"},
                               {firstNames, "John"},
                               {TextBox(SA100::kShape, SA100::kLastNameText), "Smith"}});
}

// A return brought forward is new work nobody has saved: the status bar
// says "Modified" at once, and closing it offers to save it, as for any
// changed return; saved so, the file holds what came from last year.
TEST_F(Journey, ABroughtForwardReturnIsOfferedForSavingWhenClosed) {
  std::filesystem::copy_file(std::filesystem::path(FISCORA_SOURCE_DIR) / "tools/tests/retcalc/lastyear.TAX",
                             HomeFile("lastyear.TAX"));
  StartWindow();
  Run({BringForward("lastyear.TAX"),
       Check("the status bar says Modified",
             [](Journey& journey) {
               EXPECT_EQ(journey.Window().StatusMonitors().PanelText(0).toStdString(), "Modified");
             }),
       SaveWhenAsked("Kept.S03"), Menu({"File", "Close"})});
  ExpectStored("Kept.S03", {{TextBox(SA100::kShape, SA100::kFirstNamesText), "John"},
                            {TextBox(SA100::kShape, SA100::kLastNameText), "Smith"}});
}

// lastyear.TAX written again with a postcode typed with a full stop after
// it, an empty line before a figure and an employer's postcode abroad: the
// return is brought forward as the file reads, and one message then lists
// each of those lines; saved, the return holds what the lines held.
TEST_F(Journey, LastYearsFileThatDepartsFromItsLayoutIsBroughtForwardAndItsLinesAreListedInOneMessage) {
  std::vector<std::string> lines = prevyear_test::LinesOf(
      platform::ReadWholeFile(std::filesystem::path(FISCORA_SOURCE_DIR) / "tools/tests/retcalc/lastyear.TAX").value());
  constexpr int kHomePostcode = 12, kGender = 22, kEmployerPostcode = 92;
  lines[kHomePostcode - 1] = "LS1 4AB.";
  lines[kEmployerPostcode - 1] = "D-80331";
  lines.insert(lines.begin() + (kGender - 1), "");
  std::ofstream(HomeFile("departs.TAX"), std::ios::binary) << prevyear_test::BytesOf(lines);

  QString told;
  const auto readAndClose = [&told](QWidget& dialog) {
    auto* box = qobject_cast<QMessageBox*>(&dialog);
    ASSERT_NE(box, nullptr);
    told = box->text();
    QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
  };
  StartWindow();
  Run({BringForward("departs.TAX", readAndClose), Navigate("Tax return (SA100)"),
       ShowsInBox(TextBox(SA100::kShape, SA100::kFirstNamesText), "John"), SaveAs("Departs.S03")});
  const std::string message = told.toStdString();
  EXPECT_NE(message.find("departs.TAX was brought forward, but these lines of it do not read"), std::string::npos)
      << message;
  for (const char* line : {"\r\nline 12, [Personal Details] item 7: 'LS1 4AB.' is not a postcode; read as it stands",
                           "\r\nline 22, [Personal Details] item 16: the line is empty; the figure was read from line "
                           "23: '1116'",
                           "\r\nline 93, [Job] item 16: 'D-80331' is not a postcode; read as it stands"}) {
    EXPECT_NE(message.find(line), std::string::npos) << line << "\nin: " << message;
  }
  EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 4) << "three lines listed: " << message;
  ExpectStored("Departs.S03",
               {{TextBox(fields::SAInfo::kShape, fields::SAInfo::kYourHomeAddressPostcodeText), "LS1 4AB."},
                {TextBox(SA100::kShape, SA100::kLastNameText), "Smith"}});
}

}  // namespace
}  // namespace journeys
