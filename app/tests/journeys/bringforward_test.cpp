// Last year's file brought forward into a new return, checked, saved and
// opened again: what came from last year is kept.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/audit/qt/auditpanel.h"
#include "app/audit/qt/testing/auditfeatureof.h"
#include "app/shell/features/qt/featureregistry.h"
#include "app/shell/qt/program/mainwindow.h"
#include "app/shell/statusbar/qt/statusmonitors.h"
#include "app/tests/journeys/journey.h"
#include "module/calc/fields/sa100.h"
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

}  // namespace
}  // namespace journeys
