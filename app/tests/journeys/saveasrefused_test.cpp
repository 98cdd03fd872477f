// A Save As that the disk refuses (it is full: a write past a size fails)
// changes nothing: the window still shows the return under its name,
// another program still cannot save into it, and Ctrl+S then saves the
// change into the file the return came from.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QProcess>
#include <filesystem>
#include <memory>

#include "app/shell/qt/program/mainwindow.h"
#include "app/tests/journeys/journey.h"
#include "module/calc/fields/sainfo.h"
#include "platform/testing/filesizelimit.h"
#include "retcalcpath.h"
#include "testpaths.h"

namespace journeys {
namespace {

namespace SAInfo = fields::SAInfo;

// Another program saves a return of its own under the name; the
// calculator's exit code and what it said.
std::pair<int, std::string> AnotherProgramSaves(const std::filesystem::path& file) {
  QProcess retcalc;
  retcalc.setStandardInputFile(QString::fromStdString(
      (std::filesystem::path(FISCORA_SOURCE_DIR) / "app/tests/journeys/data/pension.txt").string()));
  retcalc.start(QString::fromStdString(RETCALC_PATH),
                {QStringLiteral("--save"), QString::fromStdString(file.string())});
  if (!retcalc.waitForFinished(30000)) return {-1, "retcalc did not finish"};
  return {retcalc.exitCode(), retcalc.readAllStandardError().toStdString()};
}

// The text of the message box the window shows (without waiting for it
// to be read), closed as the user closes it with OK; empty when none shows.
QString ReadMessage() {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    auto* box = qobject_cast<QMessageBox*>(top);
    if (box == nullptr || !box->isVisible()) continue;
    const QString text = box->text();
    if (QAbstractButton* ok = box->button(QMessageBox::Ok)) ok->click();
    return text;
  }
  return {};
}

TEST_F(Journey, ASaveAsRefusedByAFullDiskKeepsTheReturnsNameAndHold) {
  const TBox firstNames = TextBox(SAInfo::kShape, SAInfo::kAboutYouFirstNamesText);
  MakeReturn("Work.S03", "couple.txt");
  const std::uintmax_t returnSize = std::filesystem::file_size(HomeFile("Work.S03"));
  std::unique_ptr<platform::testing::FileSizeLimit> fullDisk;
  StartWindow();
  Run({OpenFile("Work.S03"),
       Navigate("Personal information"),
       TypeInto(firstNames, "Johnny"),
       {"the disk fills up: no file as large as the return can be written",
        [&](Journey&) { fullDisk = std::make_unique<platform::testing::FileSizeLimit>(returnSize - 1); }},
       SaveAs("Full.S03"),
       {"the disk has room again", [&](Journey&) { fullDisk.reset(); }},
       Check("the refusal names the file not written, and is read",
             [](Journey&) {
               const QString said = ReadMessage();
               EXPECT_TRUE(said.contains(QStringLiteral("Full.S03"))) << said.toStdString();
             }),
       Check("the window still shows the return under its name",
             [this](Journey& journey) {
               EXPECT_TRUE(journey.Window().windowTitle().startsWith(QStringLiteral("Work.S03")))
                   << journey.Window().windowTitle().toStdString();
               EXPECT_FALSE(std::filesystem::exists(HomeFile("Full.S03")));
             }),
       Check("another program's save into the return is still refused",
             [this](Journey&) {
               const auto [exitCode, answer] = AnotherProgramSaves(HomeFile("Work.S03"));
               EXPECT_NE(exitCode, 0) << "another program saved into the open return";
               EXPECT_NE(answer.find("in use"), std::string::npos) << answer;
             }),
       Press(Qt::Key_S, Qt::ControlModifier),
       Check("Ctrl+S saved the return under its own name", [this](Journey& journey) {
         EXPECT_FALSE(std::filesystem::exists(HomeFile("Full.S03")));
         EXPECT_TRUE(journey.Window().windowTitle().startsWith(QStringLiteral("Work.S03")));
       })});
  ExpectStored("Work.S03", {{firstNames, "Johnny"}});
}

}  // namespace
}  // namespace journeys
