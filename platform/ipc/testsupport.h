// Helpers for tests that run real program instances against the channels:
// a private temporary home for the per-user folders, bounded waits, and
// child processes that are always ended. Header only; used by test code.
#pragma once

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace ipc::testing {

// A fresh folder under the system temporary folder, removed with its contents.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "fiscora-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Points this process (and so every child it starts) at per-user folders in
// a temporary folder: runtime folder, configuration, home and temporary
// files. The former values come back when it goes.
class IsolatedUser {
 public:
  IsolatedUser() {
    for (const char* name : {"XDG_RUNTIME_DIR", "XDG_CONFIG_HOME", "HOME", "TMPDIR"}) {
      const char* value = std::getenv(name);
      saved_.push_back({name, value != nullptr, value ? value : ""});
    }
    for (const char* name : {"run", "config", "home", "tmp"}) std::filesystem::create_directory(root_.Path() / name);
    std::filesystem::permissions(root_.Path() / "run", std::filesystem::perms::owner_all);
    Set("XDG_RUNTIME_DIR", "run");
    Set("XDG_CONFIG_HOME", "config");
    Set("HOME", "home");
    Set("TMPDIR", "tmp");
  }
  ~IsolatedUser() {
    for (const auto& entry : saved_) {
      if (entry.wasSet) {
        setenv(entry.name, entry.value.c_str(), 1);
      } else {
        unsetenv(entry.name);
      }
    }
  }
  IsolatedUser(const IsolatedUser&) = delete;
  IsolatedUser& operator=(const IsolatedUser&) = delete;
  const std::filesystem::path& Root() const { return root_.Path(); }

 private:
  struct Saved {
    const char* name;
    bool wasSet;
    std::string value;
  };
  void Set(const char* name, const char* sub) { setenv(name, (root_.Path() / sub).c_str(), 1); }
  std::vector<Saved> saved_;
  TempFolder root_;
};

// Calls condition until it holds or timeoutMs pass, letting Qt events run.
inline bool WaitUntil(const std::function<bool()>& condition, int timeoutMs) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (!condition()) {
    if (std::chrono::steady_clock::now() >= end) return false;
    if (QCoreApplication::instance()) QCoreApplication::processEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

// The program folder: the variable FISCORA_BIN_DIR when set, else the
// build's own (compiled into every test program).
inline std::string ProgramFolder() {
  const char* folder = std::getenv("FISCORA_BIN_DIR");
  return folder && *folder ? std::string(folder) : std::string(FISCORA_BIN_DIR);
}

// Program instances started by a test; every one still running is killed
// and reaped when the set goes away.
class Processes {
 public:
  ~Processes() {
    for (auto& process : processes_) {
      if (process->state() != QProcess::NotRunning) {
        process->kill();
        process->waitForFinished(5000);
      }
    }
  }
  QProcess& Start(const std::string& program, const QStringList& arguments,
                  const QProcessEnvironment& extra = QProcessEnvironment(),
                  const std::string& workingFolder = std::string()) {
    auto process = std::make_unique<QProcess>();
    if (!workingFolder.empty()) process->setWorkingDirectory(QString::fromStdString(workingFolder));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString& key : extra.keys()) environment.insert(key, extra.value(key));
    process->setProcessEnvironment(environment);
    process->setProgram(QString::fromStdString(ProgramFolder() + "/" + program));
    process->setArguments(arguments);
    process->start();
    processes_.push_back(std::move(process));
    return *processes_.back();
  }

 private:
  std::vector<std::unique_ptr<QProcess>> processes_;
};

}  // namespace ipc::testing
