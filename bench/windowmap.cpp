#include "bench/windowmap.h"

#include <poll.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace {

constexpr char kPidAtomName[] = "_NET_WM_PID";
constexpr std::uint8_t kEventTypeMask = 0x7f;  // without the "sent by a client" bit

}  // namespace

TWindowMapWatch::TWindowMapWatch() {
  connection_ = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(connection_) != 0) {
    xcb_disconnect(connection_);
    throw std::runtime_error("cannot connect to the X server");
  }
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
  const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_change_window_attributes(connection_, screen->root, XCB_CW_EVENT_MASK, &mask);
  const xcb_intern_atom_cookie_t cookie =
      xcb_intern_atom(connection_, 0, static_cast<std::uint16_t>(std::strlen(kPidAtomName)), kPidAtomName);
  std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
      xcb_intern_atom_reply(connection_, cookie, nullptr), &std::free);
  if (!reply) throw std::runtime_error("the X server names no _NET_WM_PID atom");
  pidAtom_ = reply->atom;
  xcb_flush(connection_);
}

TWindowMapWatch::~TWindowMapWatch() { xcb_disconnect(connection_); }

pid_t TWindowMapWatch::WindowPid(unsigned window) {
  const xcb_get_property_cookie_t cookie = xcb_get_property(connection_, 0, window, pidAtom_, XCB_ATOM_CARDINAL, 0, 1);
  std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
      xcb_get_property_reply(connection_, cookie, nullptr), &std::free);
  if (!reply || xcb_get_property_value_length(reply.get()) < 4) return 0;
  return static_cast<pid_t>(*static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get())));
}

bool TWindowMapWatch::MappedAmongQueued(pid_t pid) {
  while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
    std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> owned(event, &std::free);
    if ((event->response_type & kEventTypeMask) != XCB_MAP_NOTIFY) continue;
    const auto* map = reinterpret_cast<const xcb_map_notify_event_t*>(event);
    if (map->override_redirect == 0 && WindowPid(map->window) == pid) return true;
  }
  return false;
}

bool TWindowMapWatch::WaitForMap(pid_t pid, int timeoutMs, const std::function<void()>& onMapped, int output,
                                 const std::string& line, bool* lineBeforeMap) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point until = Clock::now() + std::chrono::milliseconds(timeoutMs);
  bool mapped = false;
  bool lineSeen = line.empty();
  std::string text;
  for (;;) {
    // The queue is read in any case: events left in it would keep the
    // connection readable and the wait below from waiting.
    if (MappedAmongQueued(pid) && !mapped) {
      mapped = true;
      if (lineBeforeMap != nullptr) *lineBeforeMap = !line.empty() && lineSeen;
      onMapped();
    }
    if (mapped && lineSeen) return true;
    if (xcb_connection_has_error(connection_) != 0) return false;
    const int left =
        static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count());
    if (left <= 0) return false;
    pollfd ready[2] = {{xcb_get_file_descriptor(connection_), POLLIN, 0}, {output, POLLIN, 0}};
    const int polled = poll(ready, output >= 0 ? 2 : 1, left);
    if (polled < 0 && errno != EINTR) return false;
    if (output < 0 || (ready[1].revents & (POLLIN | POLLHUP)) == 0) continue;
    char buffer[4096];
    const ssize_t n = read(output, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (!lineSeen) return false;  // the program ended its output without the line
      output = -1;
      continue;
    }
    text.append(buffer, static_cast<std::size_t>(n));
    if (!lineSeen) lineSeen = text.compare(0, line.size(), line) == 0 || text.find("\n" + line) != std::string::npos;
  }
}
