// After a crash the next start offers the autosave copy of a return that
// has a password: the question names the return's client, a wrong
// password is refused and asked again, the right one recovers the change
// (saved, the copy goes), and a cancelled question says nothing more and
// keeps the recovery for the next start.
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
#include "base/appkey.h"
#include "base/regini.h"
#include "framework/module/autosavekey.h"
#include "module/calc/fields/sainfo.h"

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

}  // namespace
}  // namespace journeys
