// Journeys that start the real program as its own process beside the
// window of the test: the settings key they share, and the program's
// windows as the X server lists them.
#pragma once

#include <QString>
#include <QWindow>
#include <string>

namespace journeys {

// The program's own key, which the window of this test program takes too
// while the object lives.
class ProgramKey {
 public:
  explicit ProgramKey(const std::string& program);
  ~ProgramKey();
  ProgramKey(const ProgramKey&) = delete;
  ProgramKey& operator=(const ProgramKey&) = delete;

 private:
  std::string before_;
};

// The path of the program in the build's program folder.
std::string ProgramPath();

// The X window whose title begins with the text, as xwininfo lists it;
// with a process id, only a window of that process shown on the screen.
// 0 when there is none.
WId WindowTitled(const QString& title, qint64 pid = 0);

}  // namespace journeys
