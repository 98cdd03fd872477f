// A message signed off on the "Check" page changes the return: it shows as
// modified, closing it asks whether to save, and the saved return keeps the
// sign-off.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>

#include "app/audit/qt/auditwalkpane.h"
#include "app/audit/qt/testing/auditfeatureof.h"
#include "app/shell/commands/maincommands.h"
#include "app/shell/qt/program/mainwindow.h"
#include "app/shell/statusbar/qt/statusmonitors.h"
#include "app/tests/journeys/journey.h"
#include "framework/auditfilter.h"
#include "framework/module/ikbclient.h"
#include "framework/module/ikbfile.h"

namespace journeys {
namespace signoff {
namespace {

// The field the walk's current message concerns, as ExpectStored reads it.
TBox CurrentMessageField(Journey& journey) {
  const TAuditWalk& walk = AuditWalkOf(journey.Window()).Walk();
  const TQReference ref = GetAuditFieldRef(&walk.Current(), 0);
  TBox box;
  box.Group = ref.Form;
  box.Field = ref.Field;
  box.Kind = ref.Kind;
  box.Copy = static_cast<std::uint8_t>(ref.Copy + 1);
  box.Row = ref.Row;
  box.Spouse = walk.Client() != journey.Window().File()->GetClient();
  return box;
}

TStep ClickSignOff() {
  return {"click Sign-off on the Check page", [](Journey& journey) {
            QPushButton& signOff = AuditWalkOf(journey.Window()).SignOffButton();
            ASSERT_TRUE(signOff.isVisible() && signOff.isEnabled()) << "the message cannot be signed off";
            QTest::mouseClick(&signOff, Qt::LeftButton);
          }};
}

TEST_F(Journey, ASignOffOnTheCheckPageIsSavedWhenTheReturnIsClosed) {
  MakeReturn("Check.S03", "check.txt");
  StartWindow();
  TBox signedOff;
  Run({OpenFile("Check.S03"), Menu({"Options", "Dual"}), ClickPage("Check"),
       Check("the message's field has no mark yet",
             [&signedOff](Journey& journey) {
               signedOff = ReviewMarkOf(CurrentMessageField(journey));
               EXPECT_EQ(journey.StoredValue("Check.S03", signedOff), "0");
             }),
       ClickSignOff(),
       Check("the return shows as modified",
             [](Journey& journey) {
               EXPECT_EQ(journey.Window().StatusMonitors().PanelText(0).toStdString(), "Modified");
             }),
       AnswerDialog("&Yes"), Menu({"File", "Close"})});
  ExpectArmedDialogAnswered();
  ExpectStored("Check.S03", {{signedOff, std::to_string(kReviewSignOff)}});
}

}  // namespace
}  // namespace signoff
}  // namespace journeys
