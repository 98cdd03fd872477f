// Closing a new return the user has typed into asks whether to save it,
// naming the return in words while its clients have no names; Cancel keeps
// it open as it was.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QMessageBox>

#include "app/shell/qt/program/mainwindow.h"
#include "app/tests/journeys/journey.h"
#include "framework/module/ikbfile.h"
#include "module/calc/fields/sainfo.h"

namespace journeys {
namespace {

TEST_F(Journey, ANewReturnWithoutNamesIsNamedInWordsWhenClosing) {
  const TBox reference = TextBox(fields::SAInfo::kShape, fields::SAInfo::kYourUniqueTaxpayerReferenceText);
  StartWindow();
  QString asked;
  Run({Menu({"File", "New"}), Navigate("Personal information"), TypeInto(reference, "1234567890"),
       InDialog("the question whether to save the return",
                [&asked](QWidget& dialog) {
                  auto* box = qobject_cast<QMessageBox*>(&dialog);
                  ASSERT_NE(box, nullptr) << "not a question";
                  asked = box->text();
                  QAbstractButton* cancel = box->button(QMessageBox::Cancel);
                  ASSERT_NE(cancel, nullptr);
                  cancel->click();
                }),
       Menu({"File", "Close"}), Check("the return stays open", [](Journey& journey) {
         ASSERT_NE(journey.Window().File(), nullptr);
         EXPECT_TRUE(journey.Window().File()->Get_ModifiedSinceSave());
       })});
  EXPECT_TRUE(asked.startsWith(QStringLiteral("Save file "))) << asked.toStdString();
  EXPECT_TRUE(asked.contains(QStringLiteral("(no name yet)"))) << asked.toStdString();
  EXPECT_FALSE(asked.contains(QStringLiteral("NoName>"))) << asked.toStdString();
}

}  // namespace
}  // namespace journeys
