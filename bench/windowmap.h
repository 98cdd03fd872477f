// Watches the virtual X server for a program's top-level window: its map,
// then its first paint after that. A top-level window is a child of the root
// window (the server runs no window manager) that is not override-redirect
// (menus, tool tips); it is the program's when its _NET_WM_PID names the
// program's process. Paints are seen through the X DAMAGE extension on the
// root window, whose damage takes in what every window on the screen draws:
// a paint of the program's window is damage inside its rectangle, reported
// after its map. Watching the root from the start, rather than the window
// once it has appeared, misses no paint however soon after its map the
// program draws. The server itself draws nothing into a mapped Qt window
// (its background is None), so the first damage there is the program's.
// After that paint the watch can go on until the window settles: no drawing
// into the window itself (a damage object of its own, which leaves out the
// program's other windows, as a dialog over it) for a given quiet time.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <string>

struct xcb_connection_t;

class TWindowWatch {
 public:
  // What WaitForPaint waits for, and what it runs on the way.
  struct TWait {
    pid_t Pid = 0;
    int TimeoutMs = 0;
    // The program's standard output (a pipe), read until Line starts a line
    // of it; -1: none.
    int Output = -1;
    // A paint counts only once a line starting with this has come on Output
    // and the window has mapped; empty: the first paint after the map counts.
    std::string Line;
    // After the first paint, the wait goes on until the window has had no
    // paint for this long (0: it stops at the first paint).
    int SettleMs = 0;
    std::function<void()> OnMapped;
    std::function<void()> OnPainted;
    // At the window's last paint, once the quiet time has passed after it.
    std::function<void()> OnSettled;
  };

  // What WaitForPaint saw.
  struct TSeen {
    bool Mapped = false;
    bool Painted = false;
    bool LineBeforeMap = false;  // Line had come when the window mapped
    bool Settled = false;        // a quiet time passed after the last paint
    // The paints of the window after the first (drawings less than
    // kPaintGapMs apart are one paint), and the share of the window's area
    // they covered together (their bounding box), in percent.
    int PaintsAfterFirst = 0;
    double RepaintedPercent = 0;
    // The last paint's time, as std::chrono::steady_clock's.
    std::chrono::steady_clock::time_point LastPaint;
  };
  static constexpr int kPaintGapMs = 2;

  // Connects to the display DISPLAY names and watches its root window, its
  // top-level windows' maps and its damage. Throws when it cannot connect or
  // the server lacks the DAMAGE extension.
  TWindowWatch();
  ~TWindowWatch();
  TWindowWatch(const TWindowWatch&) = delete;
  TWindowWatch& operator=(const TWindowWatch&) = delete;

  // Waits until the program's top-level window has mapped and been painted
  // after Line came, then, when SettleMs is given, until it has settled;
  // stops waiting when TimeoutMs passes first, or when the program's output
  // ends without the line.
  TSeen WaitForPaint(const TWait& wait);

 private:
  struct TRect {
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;
    bool Meets(int x, int y, int width, int height) const;
  };
  struct TProgress;

  pid_t WindowPid(unsigned window);
  TRect Geometry(unsigned window);
  // Handles the events queued, in the server's order; true once the paint
  // waited for is among them.
  bool HandleQueued(const TWait& wait, TProgress& progress, TSeen& seen);
  // The window's own damage after its first paint, counted into Seen.
  void CountRepaints(TProgress& progress, TSeen& seen);
  void WatchWindow(unsigned window);
  void WaitToSettle(const TWait& wait, TProgress& progress, TSeen& seen, std::chrono::steady_clock::time_point until);

  xcb_connection_t* connection_ = nullptr;
  unsigned pidAtom_ = 0;
  unsigned damage_ = 0;
  unsigned windowDamage_ = 0;  // the program's window's own, while it is watched
  unsigned damageNotify_ = 0;  // the response type of a damage report
};
