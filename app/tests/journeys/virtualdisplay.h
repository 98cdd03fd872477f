// A virtual X server of the test program's own (Xvfb), so the journeys run
// with real focus, painting and pop-up windows on a machine without a
// screen. Started once, before the QApplication, and ended when the tests
// end (after the application is gone).
#pragma once

#include <sys/types.h>

#include <string>

namespace journeys {

class TVirtualDisplay {
 public:
  // Starts Xvfb on a free display number and points DISPLAY and
  // QT_QPA_PLATFORM (xcb) of this process at it. Throws when the server
  // cannot be started or names no display.
  TVirtualDisplay();
  ~TVirtualDisplay();
  TVirtualDisplay(const TVirtualDisplay&) = delete;
  TVirtualDisplay& operator=(const TVirtualDisplay&) = delete;

  const std::string& Name() const { return name_; }

 private:
  pid_t server_ = -1;
  std::string name_;
};

}  // namespace journeys
