// A return's file password as the user sets, types and removes it: one
// password works everywhere (File > Properties, the password dialog, the
// calculator), letters beyond ASCII included, and removed it is gone.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QLineEdit>
#include <QTest>

#include "app/shell/qt/program/mainwindow.h"
#include "app/tests/journeys/journey.h"
#include "module/calc/fields/sainfo.h"

namespace journeys {
namespace {

namespace SAInfo = fields::SAInfo;

const TBox kFirstNames = TextBox(SAInfo::kShape, SAInfo::kAboutYouFirstNamesText);

QLineEdit& Edit(QWidget& dialog, const char* name) {
  auto* edit = dialog.findChild<QLineEdit*>(QString::fromLatin1(name));
  if (edit == nullptr) throw std::runtime_error(std::string("the dialog has no ") + name);
  return *edit;
}

// Clicks into the box and types the text as a user does.
void TypeInto(QLineEdit& edit, const QString& text) {
  QTest::mouseClick(&edit, Qt::LeftButton);
  TypeKeys(edit, text);
}

void ClickOk(QWidget& dialog) { EXPECT_TRUE(ClickButton(dialog, QStringLiteral("OK"))) << "the dialog has no OK"; }

// File > Properties: the password typed into both boxes.
Steps SetPasswordInProperties(const QString& password) {
  return {InDialog("the file properties: the password " + password.toStdString(),
                   [password](QWidget& dialog) {
                     TypeInto(Edit(dialog, "PasswordEdit"), password);
                     TypeInto(Edit(dialog, "ConfirmEdit"), password);
                     ClickOk(dialog);
                   }),
          Menu({"File", "Properties / security..."})};
}

TStep ReturnIsOpen(const std::string& name) {
  return Check(name + " is open", [name](Journey& journey) {
    ASSERT_TRUE(journey.Window().File()) << "no return is open";
    EXPECT_TRUE(journey.ShownTitle().startsWith(QString::fromStdString(name))) << journey.ShownTitle().toStdString();
  });
}

// Saved and closed: the file is no longer modified, so Close asks only
// whether to close it.
Steps SaveAndClose() { return {Press(Qt::Key_S, Qt::ControlModifier), AnswerDialog("OK"), Menu({"File", "Close"})}; }

// Cancel at the password question: the return stays shut and the program
// says nothing (the user chose not to open it); the right password then
// opens it.
TEST_F(Journey, CancelAtThePasswordQuestionOpensNothingAndSaysNothing) {
  MakeReturn("Locked.S03", "couple.txt", "secret");
  StartWindow();
  Run({OpenFile("Locked.S03", QString()), NothingOpenAndNothingSaid(), OpenFile("Locked.S03", QStringLiteral("secret")),
       ReturnIsOpen("Locked.S03")});
}

// "café" stored by File > Properties is the password the dialog takes.
TEST_F(Journey, APasswordWithAnAccentSetInPropertiesOpensTheReturnAgain) {
  MakeReturn("Cafe.S03", "couple.txt");
  StartWindow();
  Run(Steps{OpenFile("Cafe.S03")} + SetPasswordInProperties(QStringLiteral("café")) + SaveAndClose() +
      Steps{OpenFile("Cafe.S03", QStringLiteral("café")), ReturnIsOpen("Cafe.S03")});
  ExpectStored("Cafe.S03", QStringLiteral("café"), {{kFirstNames, "John"}});
}

// "café" given to the calculator in a UTF-8 password file is the password
// the dialog takes.
TEST_F(Journey, APasswordWithAnAccentFromTheCalculatorOpensTheReturn) {
  MakeReturn("Calculated.S03", "couple.txt", "café");
  StartWindow();
  Run({OpenFile("Calculated.S03", QStringLiteral("café")), ReturnIsOpen("Calculated.S03")});
  ExpectStored("Calculated.S03", QStringLiteral("CAFÉ"), {{kFirstNames, "John"}});
}

// The password removed in File > Properties (the current one given first):
// saved, the return opens without any.
TEST_F(Journey, ARemovedPasswordLeavesTheReturnOpeningWithoutOne) {
  MakeReturn("Locked.S03", "couple.txt", "secret");
  StartWindow();
  Run(Steps{OpenFile("Locked.S03", QStringLiteral("secret")),
            InDialog("the file properties: remove the password",
                     [](QWidget& dialog) {
                       auto* remove = dialog.findChild<QCheckBox*>(QStringLiteral("RemovePasswordBox"));
                       ASSERT_NE(remove, nullptr) << "the dialog offers no way to remove the password";
                       QTest::mouseClick(remove, Qt::LeftButton, {}, QPoint(6, remove->height() / 2));
                       TypeInto(Edit(dialog, "CurrentPasswordEdit"), QStringLiteral("secret"));
                       ClickOk(dialog);
                     }),
            Menu({"File", "Properties / security..."})} +
      SaveAndClose() + Steps{OpenFile("Locked.S03"), ReturnIsOpen("Locked.S03")});
  // Any password question would be an unexpected dialog, closed unanswered.
  ExpectStored("Locked.S03", {{kFirstNames, "John"}});
}

}  // namespace
}  // namespace journeys
