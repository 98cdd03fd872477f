// After a crash the next start offers the autosave copy of a return that
// has a password: the question names the return's client, a wrong
// password is refused and asked again, the right one recovers the change
// (saved, the copy goes), and a cancelled question says nothing more and
// keeps the recovery for the next start. Changes the user says No to are
// gone at the next start. A recovered return whose program crashes again
// before its next autosave is offered again at the start after.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFormLayout>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QTest>
#include <filesystem>

#include "app/help/testing/quietstart.h"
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
  // The same without a password.
  void CrashedWithoutPassword() {
    MakeReturn("Work.S03", "couple.txt");
    MakeReturn("Work.903", "recovered.txt", "", "Work.S03");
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

// The real program starts on the recovery and is killed (SIGKILL, so
// nothing of its exit runs) once it shows the recovered return, before any
// autosave: the start after offers the same recovery again. Closed with No,
// the question says that the recovered copy goes, and it does.
TEST_F(Recovery, ARecoveredReturnIsOfferedAgainAfterASecondCrash) {
  const ProgramKey key(ProgramPath());  // the settings the program and this window share
  CrashedWithoutPassword();
  {
    help::testing::QuietStart(AppRegistryKey());
    QProcess program;
    program.start(QString::fromStdString(ProgramPath()), {});
    ASSERT_TRUE(program.waitForStarted(10000));
    // Killed once the recovered return shows and its recovery is recorded
    // again (the start takes the record out while it opens the copy).
    const bool shown = qttesting::WaitUntil(
        [&program] {
          return WindowTitled(QStringLiteral("Work.S03"), program.processId()) != 0 && !OfferedRecovery().empty();
        },
        30000);
    program.kill();
    program.waitForFinished(10000);
    ASSERT_TRUE(shown) << "the program did not show the recovered return: "
                       << program.readAllStandardError().toStdString();
  }
  ASSERT_TRUE(std::filesystem::exists(HomeFile("Work.903")));
  EXPECT_EQ(OfferedRecovery(), HomeFile("Work.903").string()) << "the second crash lost the recovery";

  const TBox firstNames = TextBox(SAInfo::kShape, SAInfo::kAboutYouFirstNamesText);
  QString question;
  StartWindow();
  Run({Check("the recovery is offered again, modified",
             [](Journey& journey) {
               ASSERT_TRUE(journey.Window().File()) << "no return is open";
               EXPECT_EQ(journey.Window().StatusMonitors().PanelText(0).toStdString(), "Modified");
             }),
       Navigate("Personal information"), ShowsInBox(firstNames, QStringLiteral("Johnny")),
       InDialog("the save question, answered No",
                [&question](QWidget& dialog) {
                  if (auto* box = qobject_cast<QMessageBox*>(&dialog)) question = box->text();
                  EXPECT_TRUE(ClickButton(dialog, QStringLiteral("No"))) << "the question has no No";
                }),
       Menu({"File", "Close"}), Check("the question says No discards the recovered copy", [this, &question](Journey&) {
         EXPECT_TRUE(question.contains(QStringLiteral("recovered")) && question.contains(QStringLiteral("Work.903")))
             << question.toStdString();
         EXPECT_FALSE(std::filesystem::exists(HomeFile("Work.903")));
       })});
  ExpectStored("Work.S03", {{firstNames, "John"}});
}

}  // namespace
}  // namespace journeys
