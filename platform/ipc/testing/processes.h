// Tests: program instances started from the program folder; every one still
// running is killed and reaped when the set goes away.
#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <memory>
#include <string>
#include <vector>

#include "platform/testing/programfolder.h"

namespace ipc::testing {

class Processes {
 public:
  Processes() = default;
  ~Processes() {
    for (auto& process : processes_) {
      if (process->state() != QProcess::NotRunning) {
        process->kill();
        process->waitForFinished(5000);
      }
    }
  }

  Processes(const Processes&) = delete;
  Processes& operator=(const Processes&) = delete;

  // Starts program with this process's environment plus extra.
  QProcess& Start(const std::string& program, const QStringList& arguments,
                  const QProcessEnvironment& extra = QProcessEnvironment(),
                  const std::string& workingFolder = std::string()) {
    auto process = std::make_unique<QProcess>();
    if (!workingFolder.empty()) process->setWorkingDirectory(QString::fromStdString(workingFolder));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString& key : extra.keys()) environment.insert(key, extra.value(key));
    process->setProcessEnvironment(environment);
    process->setProgram(QString::fromStdString((platform::testing::ProgramFolder() / program).string()));
    process->setArguments(arguments);
    process->start();
    processes_.push_back(std::move(process));
    return *processes_.back();
  }

 private:
  std::vector<std::unique_ptr<QProcess>> processes_;
};

}  // namespace ipc::testing
