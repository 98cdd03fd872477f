// Tests: a stand-in for the main program's window. It answers the update
// program's request to close: "agree" answers 1 and ends shortly after,
// "refuse" answers 2 and keeps running. While it runs, it answers 2 to the
// question whether it still runs.
#include <QCoreApplication>
#include <QTimer>
#include <cstdio>
#include <string>

#include "platform/identifiers.h"
#include "platform/ipc/channelserver.h"

namespace {

constexpr int kClosingMs = 300;

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  const bool agree = argc > 1 && std::string(argv[1]) == "agree";
  ipc::ChannelServer channel([agree](const ipc::Frame& frame) -> std::int64_t {
    if (frame.id != ids::kMsgMayInstall) return 0;
    if (frame.wParam != ids::kMayInstallAskToClose || !agree) return ids::kMayInstallRefused;
    QTimer::singleShot(kClosingMs, qApp, [] { QCoreApplication::exit(0); });
    return ids::kMayInstallClosing;
  });
  std::string error;
  if (!channel.Listen(ids::kMainWindowClass, &error)) {
    std::fprintf(stderr, "fake_mainprogram: %s\n", error.c_str());
    return 1;
  }
  return application.exec();
}
