// After a crash the next start offers the autosave copy of a return that
// has a password: a wrong password is refused and asked again, the right
// one recovers the change, and a cancelled question keeps the recovery for
// the next start.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QTest>

#include "app/journeys/journey.h"
#include "app/shell/mainwindow.h"
#include "app/shell/window/statusmonitors.h"
#include "base/appkey.h"
#include "base/regini.h"
#include "module/calc/fields/sainfo.h"

namespace journeys {
namespace {

namespace SAInfo = fields::SAInfo;

constexpr char kAutoSaveSection[] = "AutoSave";
constexpr char kAutoSaveFileName[] = "FileName";

class Recovery : public Journey {
 protected:
  // What a crash leaves: the saved return, its autosave copy holding a
  // later change, and the copy's name in the settings.
  void Crashed() {
    MakeReturn("Work.S03", "couple.txt", "secret");
    MakeReturn("Work.903", "recovered.txt", "secret", "Work.S03");
    TRegIniFile(AppRegistryKey()).WriteString(kAutoSaveSection, kAutoSaveFileName, HomeFile("Work.903").string());
  }
  static std::string OfferedRecovery() {
    return TRegIniFile(AppRegistryKey()).ReadString(kAutoSaveSection, kAutoSaveFileName, "");
  }
};

TEST_F(Recovery, AWrongPasswordIsAskedAgainAndTheRightOneRecoversTheChange) {
  Crashed();
  TypePasswords({QStringLiteral("wrong"), QStringLiteral("secret")}).Do(*this);
  StartWindow();
  ExpectArmedDialogAnswered();
  Run({Check("the recovered return is open and modified",
             [](Journey& journey) {
               ASSERT_TRUE(journey.Window().File()) << "no return is open";
               EXPECT_EQ(journey.Window().StatusMonitors().PanelText(0).toStdString(), "Modified");
             }),
       Press(Qt::Key_S, Qt::ControlModifier)});
  ExpectStored("Work.S03", QStringLiteral("secret"),
               {{TextBox(SAInfo::kShape, SAInfo::kAboutYouFirstNamesText), "Johnny"}});
}

TEST_F(Recovery, ACancelledPasswordKeepsTheRecoveryForTheNextStart) {
  Crashed();
  ArmDialog("the password dialog, cancelled", [](QWidget& dialog) {
    for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
      if (button->text() == QStringLiteral("Cancel")) return QTest::mouseClick(button, Qt::LeftButton);
    ADD_FAILURE() << "the password dialog has no Cancel";
  });
  StartWindow();
  ExpectArmedDialogAnswered();
  Run({Check("no return is open", [](Journey& journey) { EXPECT_FALSE(journey.Window().File()); }),
       Check("the next start offers the recovery again",
             [this](Journey&) { EXPECT_EQ(OfferedRecovery(), HomeFile("Work.903").string()); })});
}

}  // namespace
}  // namespace journeys
