// Watches the virtual X server for the map of a program's top-level window:
// the moment the window appears on the screen, the same for every program,
// whatever it prints or paints after. A top-level window is a child of the
// root window (the server runs no window manager) that is not
// override-redirect (menus, tool tips); it is the program's when its
// _NET_WM_PID names the program's process.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>

struct xcb_connection_t;

class TWindowMapWatch {
 public:
  // Connects to the display DISPLAY names and watches its root window.
  // Throws when it cannot connect.
  TWindowMapWatch();
  ~TWindowMapWatch();
  TWindowMapWatch(const TWindowMapWatch&) = delete;
  TWindowMapWatch& operator=(const TWindowMapWatch&) = delete;

  // Waits until a top-level window of process Pid maps (OnMapped runs then)
  // and, when Line is given, a line starting with it has come on Output (a
  // pipe); false when TimeoutMs passes first. LineBeforeMap says whether the
  // line came first.
  bool WaitForMap(pid_t pid, int timeoutMs, const std::function<void()>& onMapped, int output = -1,
                  const std::string& line = {}, bool* lineBeforeMap = nullptr);

 private:
  pid_t WindowPid(unsigned window);
  // Whether a top-level window of Pid mapped among the events queued.
  bool MappedAmongQueued(pid_t pid);

  xcb_connection_t* connection_ = nullptr;
  unsigned pidAtom_ = 0;
};
