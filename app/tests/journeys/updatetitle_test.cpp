// The update program's window as the window system shows it: the real
// QFUpdate started as its own process on the virtual display, asked to
// check for a program folder of its own against a service that does not
// answer, so that its window shows.
#include <gtest/gtest.h>

#include <QHostAddress>
#include <QNetworkInterface>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/tests/journeys/journey.h"
#include "base/appkey.h"
#include "base/regini.h"
#include "platform/identifiers.h"
#include "platform/testing/programfolder.h"
#include "qtshared/testing/guardedwait.h"

namespace journeys {
namespace {

constexpr int kWaitMs = 60000;

// The titles of the X windows whose title begins with the text, as xwininfo
// lists them.
QStringList TitlesStartingWith(const QString& text) {
  QProcess xwininfo;
  xwininfo.start(QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-tree")});
  if (!xwininfo.waitForFinished(5000)) return {};
  const QRegularExpression line(QStringLiteral("^\\s*0x[0-9a-f]+ \"(") + QRegularExpression::escape(text) +
                                QStringLiteral("[^\"]*)\""));
  QStringList titles;
  for (const QString& each : QString::fromUtf8(xwininfo.readAllStandardOutput()).split(QLatin1Char('\n'))) {
    const QRegularExpressionMatch match = line.match(each);
    if (match.hasMatch()) titles << match.captured(1);
  }
  return titles;
}

// The update program checks only where the machine has a network address.
bool HasNetworkAddress() {
  for (const QHostAddress& address : QNetworkInterface::allAddresses())
    if (!address.isLoopback() && !address.isNull()) return true;
  return false;
}

std::string ReadText(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TEST_F(Journey, TheUpdateWindowIsTitledAsItsFormNamesIt) {
  if (!HasNetworkAddress()) GTEST_SKIP() << "without a network address the update program does not check";
  const std::filesystem::path folder = HomeFile("program");
  std::filesystem::create_directories(folder);
  // A service nobody answers at: the check ends at once with its error shown.
  TRegIniFile(AppRegistryKeyFor(ids::kMainProgramName))
      .WriteString(ids::kUpdateSection, "ServiceAddress", "https://127.0.0.1:1");
  const QString updater = QString::fromStdString((platform::testing::ProgramFolder() / "QFUpdate").string());
  QProcess program;
  program.start(updater, {QStringLiteral("/install"), QString::fromStdString(folder.string())});
  ASSERT_TRUE(program.waitForStarted(kWaitMs));

  QStringList titles;
  const bool shown =
      qttesting::WaitUntil([&titles] { return !(titles = TitlesStartingWith("Fiscora update")).isEmpty(); }, kWaitMs);
  // The check has ended once its answer is logged; then the program may end.
  const std::filesystem::path log = folder / "Patch.log";
  [[maybe_unused]] const bool checked =
      qttesting::WaitUntil([&log] { return ReadText(log).find("Response:") != std::string::npos; }, kWaitMs);
  QProcess::execute(updater, {QStringLiteral("/exit")});
  if (!program.waitForFinished(kWaitMs)) program.kill();
  program.waitForFinished();

  ASSERT_TRUE(shown) << "the update window did not show; its log: " << ReadText(log);
  EXPECT_EQ(titles.join(QStringLiteral(" | ")).toStdString(), "Fiscora update");
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
}

}  // namespace
}  // namespace journeys
