/*
 * Starts the COM server for the file directory class and passes the result of its initialisation
 * to the caller, reporting a failed class registration on stderr.
 */
#include "app/program/comstart.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <cstdio>

#include "app/shell/returns/filedirectory.h"
#include "base/programfiles.h"
#include "platform/identifiers.h"

std::optional<int> StartComServer(const std::vector<std::string>& arguments) {
  // Static, so the server outlives this call; the arguments count only the first time.
  static TComServer server(arguments, ProgramFileName(), false);
  server.AddClass(kKBDirectoriesClass);
  ServeFileDirectoryClass(kKBDirectoriesClass.classId);
  server.OnQuit = [] {
    // Quitting is queued to the event loop, and skipped if no application exists yet.
    if (QCoreApplication* application = QCoreApplication::instance())
      QMetaObject::invokeMethod(application, &QCoreApplication::quit, Qt::QueuedConnection);
  };
  const std::optional<int> exitCode = server.Initialize();
  if (exitCode && *exitCode != 0)
    std::fprintf(stderr, "%s: the class registration could not be %s\n", ids::kMainProgramName,
                 server.StartMode() == TStartMode::smRegServer ? "written" : "removed");
  return exitCode;
}
