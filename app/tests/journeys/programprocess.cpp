/*
 * Finds a program's X windows by running xwininfo and xprop and parsing what they print, and swaps
 * the settings key for the life of an object. A tool that fails reads as no window found, so
 * callers can simply poll.
 */
#include "app/tests/journeys/programprocess.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStringList>

#include "base/appkey.h"
#include "platform/identifiers.h"
#include "platform/testing/programfolder.h"

namespace journeys {
namespace {

constexpr int kToolWaitMs = 5000;

// Empty when the tool cannot start or overruns the wait, which the callers' text matches then
// reject.
QString ToolOutput(const QString& tool, const QStringList& arguments) {
  QProcess process;
  process.start(tool, arguments);
  if (!process.waitForFinished(kToolWaitMs)) return {};
  return QString::fromUtf8(process.readAllStandardOutput());
}

// Whether the window belongs to the process and is shown on the screen.
bool ShownBy(WId window, qint64 pid) {
  const QString id = QString::number(window);
  const QString owner = ToolOutput(QStringLiteral("xprop"), {QStringLiteral("-id"), id, QStringLiteral("_NET_WM_PID")});
  // The "= " anchors the number: pid 123 must not match a line ending in "= 4123".
  if (!owner.trimmed().endsWith(QStringLiteral("= ") + QString::number(pid))) return false;
  return ToolOutput(QStringLiteral("xwininfo"), {QStringLiteral("-id"), id}).contains(QStringLiteral("IsViewable"));
}

}  // namespace

// before_ is read in the initializer, ahead of the body replacing the key.
ProgramKey::ProgramKey(const std::string& program) : before_(AppRegistryKey()) {
  SetAppRegistryKey(AppRegistryKeyFor(program));
}

ProgramKey::~ProgramKey() { SetAppRegistryKey(before_); }

std::string ProgramPath() { return (platform::testing::ProgramFolder() / ids::kMainProgramName).string(); }

WId WindowTitled(const QString& title, qint64 pid) {
  const QString tree = ToolOutput(QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-tree")});
  // No closing quote is matched, so "Work.S03" also finds a longer title starting with it.
  const QRegularExpression line(QStringLiteral("^\\s*(0x[0-9a-f]+) \"") + QRegularExpression::escape(title));
  for (const QString& text : tree.split(QLatin1Char('\n'))) {
    const QRegularExpressionMatch match = line.match(text);
    if (!match.hasMatch()) continue;
    const auto window = static_cast<WId>(match.captured(1).toULongLong(nullptr, 16));
    if (pid == 0 || ShownBy(window, pid)) return window;
  }
  return 0;
}

}  // namespace journeys
