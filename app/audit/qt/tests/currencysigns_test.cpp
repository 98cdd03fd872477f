// "Zoë", "£" and "€" (Windows-1252 0xEB, 0xA3 and 0x80) in an audit message of the real
// module's audit, as the audit list, the walk pane and the pane's error box
// show them.
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include "app/audit/qt/auditlistbox.h"
#include "app/audit/qt/auditwalkpane.h"
#include "app/audit/testing/auditreturn.h"
#include "platform/exception.h"
#include "qtshared/testing/guardedwait.h"
#include "qtshared/testing/widgetapp.h"

namespace {

using namespace audittest;

constexpr char kOwed[] =
    "Zo\xEB owed \xA3"
    "5 and \x80"
    "3";

QString ShownOwed() { return QString::fromUtf16(u"Zo\u00EB owed \u00A35 and \u20AC3"); }

class CurrencySignsTest : public AuditReturn {
 protected:
  CurrencySignsTest() { Client().AddAuditText(kOwed, PersonalField(kUtrField), acWarning); }

  QApplication& app_ = TestWidgetApplication();
};

TEST_F(CurrencySignsTest, TheAuditListShowsThem) {
  TAuditListBox box;
  box.resize(700, 130);
  box.SetClient(&Client());
  box.show();
  ASSERT_TRUE(qttesting::WaitForWindowExposed(&box));
  box.LoadAuditList(WindowAuditFilter(Client().GetAuditCategories()));
  QStringList texts;
  for (int row = 0; row < box.model()->rowCount(); ++row)
    texts << box.model()->data(box.model()->index(row, 0), Qt::DisplayRole).toString();
  EXPECT_TRUE(texts.contains(ShownOwed())) << texts.join(u'|').toStdString();
}

class CurrencySignsPaneTest : public CurrencySignsTest {
 protected:
  CurrencySignsPaneTest() {
    pane_.resize(720, 200);
    pane_.SetClient(&Client());
    pane_.LoadAuditMessages(kWindowSignOffSet, kWindowAuditKinds, 0, kWindowRedKinds);
    pane_.show();
    EXPECT_TRUE(qttesting::WaitForWindowExposed(&pane_));
  }

  TFrameAudit pane_;
};

TEST_F(CurrencySignsPaneTest, TheWalkPaneShowsThem) {
  bool found = false;
  for (int step = 0; step < pane_.Walk().Entries().Count() && !found; ++step) {
    QTest::mouseClick(&pane_.NextButton(), Qt::LeftButton);
    found = pane_.ErrorDescription().text() == ShownOwed();
  }
  EXPECT_TRUE(found) << "last shown: " << pane_.ErrorDescription().text().toStdString();
}

// A failure while a message is shown comes up in an error box, its
// Windows-1252 text read as such.
TEST_F(CurrencySignsPaneTest, TheErrorBoxShowsThem) {
  pane_.OnShowAuditMessage = [](const TAuditRef&) { throw Exception(kOwed); };
  QTest::mouseClick(&pane_.NextButton(), Qt::LeftButton);
  auto* box = pane_.findChild<QMessageBox*>();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->text(), ShownOwed());
  box->close();
}

}  // namespace
