// The audit walk pane driven by its buttons over the real module's audit.
#include "app/audit/qt/auditwalkpane.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "app/audit/testing/auditreturn.h"
#include "framework/auditfilter.h"
#include "qtshared/testing/guardedwait.h"
#include "qtshared/testing/postedevents.h"
#include "qtshared/testing/referenceshot.h"
#include "qtshared/testing/widgetapp.h"

namespace {

using namespace audittest;

class AuditWalkPaneTest : public AuditReturn {
 protected:
  AuditWalkPaneTest() {
    pane_.resize(720, 200);
    pane_.OnShowAuditMessage = [this](const TAuditRef& entry) { shown_.push_back(entry.MessageNo); };
    pane_.OnAuditFinish = [this] { ++finished_; };
    pane_.SetClient(&Client());
    Reload();
    pane_.show();
    EXPECT_TRUE(qttesting::WaitForWindowExposed(&pane_));
  }
  void Reload() { pane_.LoadAuditMessages(kWindowSignOffSet, kWindowAuditKinds, 0, kWindowRedKinds); }
  void Click(QAbstractButton& button) {
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_TRUE(HandlePostedEvents());
  }

  QApplication& app_ = TestWidgetApplication();
  TFrameAudit pane_;
  std::vector<std::int32_t> shown_;
  int finished_ = 0;
};

TEST_F(AuditWalkPaneTest, StartsCompleteWithSignOffAndFinishDisabled) {
  EXPECT_EQ(pane_.Caption().text(), QStringLiteral("Complete!"));
  EXPECT_TRUE(pane_.HideSignedOffBox().isChecked());
  EXPECT_TRUE(pane_.NextButton().isEnabled());
  EXPECT_TRUE(pane_.PreviousButton().isEnabled());
  EXPECT_FALSE(pane_.SignOffButton().isEnabled());
  EXPECT_FALSE(pane_.FinishButton().isEnabled());
}

TEST_F(AuditWalkPaneTest, NextShowsAMessageAndSignOffHidesItWhileTheBoxIsTicked) {
  Click(pane_.NextButton());
  EXPECT_EQ(shown_, std::vector<std::int32_t>{kFirstNameMissing});
  EXPECT_EQ(pane_.Caption().text(), QStringLiteral("Paper Warning"));
  EXPECT_EQ(pane_.ErrorDescription().text(), QStringLiteral("Please enter the taxpayer's first name(s)."));
  EXPECT_FALSE(pane_.ErrorForm().text().isEmpty());
  EXPECT_TRUE(pane_.SignOffButton().isEnabled());
  ExpectLooksLikeReference(pane_, "app/audit/qt/tests/auditwalkpane.png");

  Click(pane_.SignOffButton());
  Reload();  // the main window's answer to the recalculation
  EXPECT_EQ(pane_.Caption().text(), QStringLiteral("Paper Warning (Signed-off)"));
  Click(pane_.NextButton());
  EXPECT_EQ(shown_.back(), kLastNameMissing);
  Click(pane_.HideSignedOffBox());
  EXPECT_FALSE(pane_.HideSignedOffBox().isChecked());
  EXPECT_EQ(pane_.Walk().Entries().Entry(0).MessageNo, kFirstNameMissing) << "the signed-off message is back";
  Click(pane_.FinishButton());
  EXPECT_EQ(finished_, 0) << "Finish stays disabled while messages are left";
}

// Sign-off is offered only on a message it signs off: one that names a
// field. There it takes the message out of the list while the box is
// ticked; a message about the whole return names no field and offers none.
TEST_F(AuditWalkPaneTest, SignOffIsOfferedOnlyWhereItSignsTheMessageOff) {
  std::vector<std::int32_t> offered, notOffered;
  for (std::int32_t i = 0; i < pane_.Walk().Entries().Count(); ++i) {
    Click(pane_.NextButton());
    const TAuditRef& current = pane_.Walk().Current();
    (pane_.SignOffButton().isEnabled() ? offered : notOffered).push_back(current.MessageNo);
    EXPECT_EQ(pane_.SignOffButton().isEnabled(), GetAuditFieldRef(&current, 0).Form >= 0) << current.MessageNo;
  }
  ASSERT_FALSE(notOffered.empty()) << "a message about the whole return";
  ASSERT_FALSE(offered.empty());
  for (const std::int32_t number : offered) {
    while (pane_.Walk().Current().MessageNo != number) Click(pane_.NextButton());
    Click(pane_.SignOffButton());
    Reload();  // the main window's answer to the recalculation
    const TAuditEntries& listed = pane_.Walk().Entries();
    for (std::int32_t i = 0; i < listed.Count(); ++i)
      EXPECT_NE(listed.Entry(i).MessageNo, number) << "signed off, so hidden";
  }
  EXPECT_EQ(pane_.Walk().Entries().Count(), static_cast<std::int32_t>(notOffered.size()));
}

// The buttons sit centred in their panel, twenty pixels apart, left of the box.
TEST_F(AuditWalkPaneTest, TheButtonsAreCentredLeftOfTheBox) {
  const int a = 4 * pane_.NextButton().width() + 60;
  EXPECT_EQ(pane_.NextButton().x() - pane_.PreviousButton().x(), pane_.NextButton().width() + 20);
  EXPECT_EQ(pane_.FinishButton().x() - pane_.SignOffButton().x(), pane_.NextButton().width() + 20);
  EXPECT_EQ(pane_.PreviousButton().x(), std::min((pane_.width() - a) / 2, pane_.HideSignedOffBox().x() - a - 20));
  EXPECT_GE(pane_.PreviousButton().x(), 0);
}

}  // namespace
