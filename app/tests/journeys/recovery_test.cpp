// After a crash the next start offers the autosave copy of a return that
// has a password: the question names the return's client, a wrong
// password is refused and asked again, the right one recovers the change
// (saved, the copy goes), and a cancelled question says nothing more and
// keeps the recovery for the next start. Changes the user says No to are
// gone at the next start.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFormLayout>
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <filesystem>

#include "app/shell/qt/program/mainwindow.h"
#include "app/shell/statusbar/qt/statusmonitors.h"
#include "app/tests/journeys/journey.h"
#include "app/tests/journeys/programprocess.h"
#include "base/appkey.h"
#include "base/regini.h"
#include "framework/module/autosavekey.h"
#include "module/calc/fields/sainfo.h"
#include "module/file/autosaveinterval.h"
#include "platform/testing/envscope.h"
#include "qtshared/testing/guardedwait.h"

namespace journeys {
namespace {

namespace SAInfo = fields::SAInfo;

// What the "File Password" dialog shows beside "Client(s):".
QString ClientsShown(QWidget& dialog) {
  auto* form = dialog.findChild<QFormLayout*>();
  for (int row = 0; form != nullptr && row < form->rowCount(); ++row) {
    QLayoutItem* label = form->itemAt(row, QFormLayout::LabelRole);
    QLayoutItem* field = form->itemAt(row, QFormLayout::FieldRole);
    auto* caption = label != nullptr ? qobject_cast<QLabel*>(label->widget()) : nullptr;
    auto* shown = field != nullptr ? qobject_cast<QLabel*>(field->widget()) : nullptr;
    if (caption != nullptr && shown != nullptr && caption->text() == QStringLiteral("Client(s):")) return shown->text();
  }
  return QStringLiteral("<no Client(s): row>");
}

class Recovery : public Journey {
 protected:
  // What a crash leaves: the saved return, its autosave copy holding a
  // later change, and the copy's name in the settings.
  void Crashed() {
    MakeReturn("Work.S03", "couple.txt", "secret");
    MakeReturn("Work.903", "recovered.txt", "secret", "Work.S03");
    TRegIniFile(AppRegistryKey()).WriteString(kAutoSaveSection, kAutoSaveFileNameValue, HomeFile("Work.903").string());
  }
  static std::string OfferedRecovery() {
    return TRegIniFile(AppRegistryKey()).ReadString(kAutoSaveSection, kAutoSaveFileNameValue, "");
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
       Press(Qt::Key_S, Qt::ControlModifier), Check("the saved recovery leaves no autosave copy", [this](Journey&) {
         EXPECT_FALSE(std::filesystem::exists(HomeFile("Work.903")));
       })});
  ExpectStored("Work.S03", QStringLiteral("secret"),
               {{TextBox(SAInfo::kShape, SAInfo::kAboutYouFirstNamesText), "Johnny"}});
}

// The words the window shows in message boxes, which it shows without
// waiting for them to be read.
std::string MessagesShown() {
  std::string said;
  for (QWidget* top : QApplication::topLevelWidgets())
    if (auto* box = qobject_cast<QMessageBox*>(top); box != nullptr && box->isVisible())
      said += box->text().toStdString() + "\n";
  return said;
}

TEST_F(Recovery, ACancelledPasswordKeepsTheRecoveryForTheNextStart) {
  Crashed();
  QString clients;
  ArmDialog("the password dialog, cancelled", [&clients](QWidget& dialog) {
    clients = ClientsShown(dialog);
    EXPECT_TRUE(ClickButton(dialog, QStringLiteral("Cancel"))) << "the password dialog has no Cancel";
  });
  StartWindow();
  ExpectArmedDialogAnswered();
  EXPECT_EQ(clients.toStdString(), "Smith, Johnny");
  Run({Check("no return is open", [](Journey& journey) { EXPECT_FALSE(journey.Window().File()); }),
       Check("the cancel is not answered with a word", [](Journey&) { EXPECT_EQ(MessagesShown(), ""); }),
       Check("the next start offers the recovery again",
             [this](Journey&) { EXPECT_EQ(OfferedRecovery(), HomeFile("Work.903").string()); })});
}

// A recovered return, copied again while it is open, whose changes the
// user then says No to at File > Exit: the copy goes with them, and the
// next start opens the return it is given, asking no password of the
// discarded one.
TEST_F(Recovery, ChangesSaidNoToStayDiscardedAndTheNextStartOpensItsOwnReturn) {
  const ProgramKey key(ProgramPath());  // the settings the module writes the copy's name in
  platform::testing::EnvironmentScope environment;
  environment.Set(kAutoSaveMinutesVariable, "0.01");  // the recovered return is copied again within a second
  Crashed();
  MakeReturn("Other.S03", "pension.txt");
  TypePassword(QStringLiteral("secret")).Do(*this);
  StartWindow();
  ExpectArmedDialogAnswered();
  Run({Check("the recovered return is copied again",
             [this](Journey& journey) {
               ASSERT_TRUE(journey.Window().File()) << "no return is open";
               EXPECT_TRUE(qttesting::WaitUntil([] { return !OfferedRecovery().empty(); }));
               EXPECT_EQ(OfferedRecovery(), HomeFile("Work.903").string());
             }),
       AnswerDialog(QStringLiteral("No")), Menu({"File", "Exit"}),
       Check("the discarded copy is gone",
             [this](Journey&) { EXPECT_FALSE(std::filesystem::exists(HomeFile("Work.903"))); })});
  StartWindow({HomeFile("Other.S03").string()});
  Run({Check("the return the start was given is open, unchanged", [](Journey& journey) {
    ASSERT_TRUE(journey.Window().File()) << "no return is open";
    EXPECT_TRUE(journey.Window().windowTitle().startsWith(QStringLiteral("Other.S03")))
        << journey.Window().windowTitle().toStdString();
    EXPECT_NE(journey.Window().StatusMonitors().PanelText(0).toStdString(), "Modified");
  })});
  ExpectStored("Work.S03", QStringLiteral("secret"),
               {{TextBox(SAInfo::kShape, SAInfo::kAboutYouFirstNamesText), "John"}});
}

}  // namespace
}  // namespace journeys
