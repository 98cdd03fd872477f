// Compiled into each module and program (fiscora_bind_pure_virtual_locally):
// the handler every abstract class's table of virtual functions names in
// its pure slots. With the C++ runtime's own handler each of those slots is
// a reference to a symbol of another library, which the dynamic loader looks
// up by name at every start; bound to this hidden copy they are plain
// offsets inside the file. It does what the runtime's handler does: says so
// and terminates.
#include <unistd.h>
#include <exception>

extern "C" [[noreturn, gnu::visibility("hidden")]] void __cxa_pure_virtual() {
  static constexpr char kMessage[] = "pure virtual method called\n";
  [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, kMessage, sizeof kMessage - 1);
  std::terminate();
}
