#include "bench/windowmap.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace {

constexpr char kPidAtomName[] = "_NET_WM_PID";
constexpr std::uint8_t kEventTypeMask = 0x7f;  // without the "sent by a client" bit
// The DAMAGE version whose requests the watch uses.
constexpr std::uint32_t kDamageMajor = 1;
constexpr std::uint32_t kDamageMinor = 1;

template <typename T>
using TReply = std::unique_ptr<T, decltype(&std::free)>;

// Reads what the program has written so far (the pipe does not block) and
// notes whether the line has come; false when the output has ended without it.
bool ReadOutput(const std::string& line, std::string& text, int& output, bool& lineSeen) {
  char buffer[4096];
  while (output >= 0) {
    const ssize_t n = read(output, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return true;  // nothing more for now
    if (n == 0) {
      output = -1;
      return lineSeen;
    }
    if (lineSeen) continue;  // read on all the same, so that the program never blocks on a full pipe
    text.append(buffer, static_cast<std::size_t>(n));
    lineSeen = text.compare(0, line.size(), line) == 0 || text.find("\n" + line) != std::string::npos;
  }
  return true;
}

}  // namespace

// How far one wait has come.
struct TWindowWatch::TProgress {
  unsigned Window = 0;                                       // the program's top-level window, once mapped
  TRect Rect;                                                // where it is on the root window
  bool WatchWindow = false;                                  // whether its own damage is watched
  std::uint32_t LastDrawing = 0;                             // the server's time of its last drawing counted
  int Left = INT_MAX, Top = INT_MAX, Right = 0, Bottom = 0;  // the box of its drawings after the first paint
  bool LineSeen = false;
  std::string Text;  // the program's output so far
  int Output = -1;   // -1 once it has ended
};

bool TWindowWatch::TRect::Meets(int x, int y, int width, int height) const {
  return x < X + Width && X < x + width && y < Y + Height && Y < y + height;
}

TWindowWatch::TWindowWatch() {
  connection_ = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(connection_) != 0) {
    xcb_disconnect(connection_);
    throw std::runtime_error("cannot connect to the X server");
  }
  const xcb_query_extension_reply_t* damage = xcb_get_extension_data(connection_, &xcb_damage_id);
  if (damage == nullptr || damage->present == 0) {
    xcb_disconnect(connection_);
    throw std::runtime_error("the X server has no DAMAGE extension");
  }
  damageNotify_ = damage->first_event + XCB_DAMAGE_NOTIFY;
  // The server accepts DAMAGE requests only from a client that has said
  // which version it speaks.
  TReply<xcb_damage_query_version_reply_t> version(
      xcb_damage_query_version_reply(connection_, xcb_damage_query_version(connection_, kDamageMajor, kDamageMinor),
                                     nullptr),
      &std::free);
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
  const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_change_window_attributes(connection_, screen->root, XCB_CW_EVENT_MASK, &mask);
  // Every drawing reported as it is made: a paint is never folded into
  // damage the watch has not yet read.
  damage_ = xcb_generate_id(connection_);
  xcb_damage_create(connection_, damage_, screen->root, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
  TReply<xcb_intern_atom_reply_t> atom(
      xcb_intern_atom_reply(
          connection_,
          xcb_intern_atom(connection_, 0, static_cast<std::uint16_t>(std::strlen(kPidAtomName)), kPidAtomName),
          nullptr),
      &std::free);
  if (!version || !atom) {
    xcb_disconnect(connection_);
    throw std::runtime_error("the X server did not answer the watch's set-up");
  }
  pidAtom_ = atom->atom;
  xcb_flush(connection_);
}

TWindowWatch::~TWindowWatch() {
  if (windowDamage_ != 0) xcb_damage_destroy(connection_, windowDamage_);
  xcb_damage_destroy(connection_, damage_);
  xcb_disconnect(connection_);
}

pid_t TWindowWatch::WindowPid(unsigned window) {
  const xcb_get_property_cookie_t cookie = xcb_get_property(connection_, 0, window, pidAtom_, XCB_ATOM_CARDINAL, 0, 1);
  TReply<xcb_get_property_reply_t> reply(xcb_get_property_reply(connection_, cookie, nullptr), &std::free);
  if (!reply || xcb_get_property_value_length(reply.get()) < 4) return 0;
  return static_cast<pid_t>(*static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get())));
}

TWindowWatch::TRect TWindowWatch::Geometry(unsigned window) {
  TReply<xcb_get_geometry_reply_t> reply(
      xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window), nullptr), &std::free);
  if (!reply) return {};
  const int border = reply->border_width;
  return {reply->x, reply->y, reply->width + 2 * border, reply->height + 2 * border};
}

bool TWindowWatch::HandleQueued(const TWait& wait, TProgress& progress, TSeen& seen) {
  while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
    TReply<xcb_generic_event_t> owned(event, &std::free);
    const std::uint8_t type = event->response_type & kEventTypeMask;
    if (type == XCB_MAP_NOTIFY && progress.Window == 0) {
      const auto* map = reinterpret_cast<const xcb_map_notify_event_t*>(event);
      if (map->override_redirect != 0 || WindowPid(map->window) != wait.Pid) continue;
      progress.Window = map->window;
      progress.Rect = Geometry(map->window);
      seen.Mapped = true;
      seen.LineBeforeMap = !wait.Line.empty() && progress.LineSeen;
      if (progress.WatchWindow) WatchWindow(map->window);
      if (wait.OnMapped) wait.OnMapped();
    } else if (type == XCB_CONFIGURE_NOTIFY) {
      const auto* configure = reinterpret_cast<const xcb_configure_notify_event_t*>(event);
      if (configure->window != progress.Window || progress.Window == 0) continue;
      const int border = configure->border_width;
      progress.Rect = {configure->x, configure->y, configure->width + 2 * border, configure->height + 2 * border};
    } else if (type == damageNotify_ && progress.Window != 0 && progress.LineSeen) {
      const xcb_rectangle_t& area = reinterpret_cast<const xcb_damage_notify_event_t*>(event)->area;
      const auto* damage = reinterpret_cast<const xcb_damage_notify_event_t*>(event);
      if (damage->damage != damage_) continue;
      if (!progress.Rect.Meets(area.x, area.y, area.width, area.height)) continue;
      seen.Painted = true;
      seen.LastPaint = std::chrono::steady_clock::now();
      progress.LastDrawing = damage->timestamp;
      if (wait.OnPainted) wait.OnPainted();
      return true;
    }
  }
  return false;
}

// A damage object on the window itself: it reports what is drawn into that
// window only, not into the program's other windows over it.
void TWindowWatch::WatchWindow(unsigned window) {
  if (windowDamage_ != 0) xcb_damage_destroy(connection_, windowDamage_);
  windowDamage_ = xcb_generate_id(connection_);
  xcb_damage_create(connection_, windowDamage_, window, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
  xcb_flush(connection_);
}

// The window's drawings after its first paint: one paint is the drawings
// of one flush of the program's window, which the server makes less than
// kPaintGapMs apart; the drawings of the first paint itself come within
// that time after the first one seen.
void TWindowWatch::CountRepaints(TProgress& progress, TSeen& seen) {
  while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
    TReply<xcb_generic_event_t> owned(event, &std::free);
    if ((event->response_type & kEventTypeMask) != damageNotify_) continue;
    const auto* damage = reinterpret_cast<const xcb_damage_notify_event_t*>(event);
    if (damage->damage != windowDamage_ || damage->timestamp < progress.LastDrawing) continue;
    const bool newPaint = damage->timestamp - progress.LastDrawing >= static_cast<std::uint32_t>(kPaintGapMs);
    progress.LastDrawing = damage->timestamp;
    if (!newPaint) continue;
    ++seen.PaintsAfterFirst;
    seen.LastPaint = std::chrono::steady_clock::now();
    const xcb_rectangle_t& area = damage->area;
    progress.Left = std::min<int>(progress.Left, area.x);
    progress.Top = std::min<int>(progress.Top, area.y);
    progress.Right = std::max<int>(progress.Right, area.x + area.width);
    progress.Bottom = std::max<int>(progress.Bottom, area.y + area.height);
  }
  const double window = static_cast<double>(progress.Rect.Width) * progress.Rect.Height;
  if (window > 0 && seen.PaintsAfterFirst > 0) {
    const int width = std::min(progress.Right, progress.Rect.Width) - std::max(progress.Left, 0);
    const int height = std::min(progress.Bottom, progress.Rect.Height) - std::max(progress.Top, 0);
    seen.RepaintedPercent = width > 0 && height > 0 ? 100.0 * width * height / window : 0;
  }
}

// After the first paint: the window's paints until none has come for the
// quiet time.
void TWindowWatch::WaitToSettle(const TWait& wait, TProgress& progress, TSeen& seen,
                                std::chrono::steady_clock::time_point until) {
  using WatchClock = std::chrono::steady_clock;
  for (;;) {
    ReadOutput(wait.Line, progress.Text, progress.Output, progress.LineSeen);
    CountRepaints(progress, seen);
    if (xcb_connection_has_error(connection_) != 0) return;
    const WatchClock::time_point quiet = seen.LastPaint + std::chrono::milliseconds(wait.SettleMs);
    const WatchClock::time_point now = WatchClock::now();
    if (now >= quiet) {
      seen.Settled = true;
      if (wait.OnSettled) wait.OnSettled();
      return;
    }
    if (now >= until) return;
    const int left = static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::min(quiet, until) - now).count() + 1);
    pollfd ready[2] = {{xcb_get_file_descriptor(connection_), POLLIN, 0}, {progress.Output, POLLIN, 0}};
    if (poll(ready, progress.Output >= 0 ? 2 : 1, left) < 0 && errno != EINTR) return;
  }
}

TWindowWatch::TSeen TWindowWatch::WaitForPaint(const TWait& wait) {
  using WatchClock = std::chrono::steady_clock;
  const WatchClock::time_point until = WatchClock::now() + std::chrono::milliseconds(wait.TimeoutMs);
  TSeen seen;
  TProgress progress;
  progress.LineSeen = wait.Line.empty();
  progress.Output = wait.Output;
  progress.WatchWindow = wait.SettleMs > 0;
  if (progress.Output >= 0) fcntl(progress.Output, F_SETFL, fcntl(progress.Output, F_GETFL) | O_NONBLOCK);
  for (;;) {
    // The output is read before the events queued: the program writes its
    // line before the paint that follows it, so that paint's damage is read
    // after the line. (Only a paint made whole between these two reads could
    // be missed, and a paint takes the program far longer than that instant.)
    if (!ReadOutput(wait.Line, progress.Text, progress.Output, progress.LineSeen)) return seen;
    if (HandleQueued(wait, progress, seen)) {
      if (wait.SettleMs > 0) WaitToSettle(wait, progress, seen, until);
      return seen;
    }
    if (xcb_connection_has_error(connection_) != 0) return seen;
    const int left =
        static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(until - WatchClock::now()).count());
    if (left <= 0) return seen;
    pollfd ready[2] = {{xcb_get_file_descriptor(connection_), POLLIN, 0}, {progress.Output, POLLIN, 0}};
    if (poll(ready, progress.Output >= 0 ? 2 : 1, left) < 0 && errno != EINTR) return seen;
  }
}
