#include "app/lib/events/qt/handlerguard.h"

#include <exception>

#include "app/lib/text/qt/screentext.h"
#include "framework/errors.h"

namespace {

// Handlers all run on the GUI thread; a message shown there may start a
// nested event loop that runs further handlers.
thread_local bool showingError = false;

}  // namespace

bool RunGuarded(const std::function<void()>& work, const TShowError& show) {
  try {
    work();
    return true;
  } catch (const EAbort&) {
    return false;
  } catch (const std::exception& error) {
    if (showingError || !show) return false;
    showingError = true;
    try {
      show(ExceptionText(error));
    } catch (...) {
      showingError = false;  // the flag must not stay set; the failure goes on to the caller
      throw;
    }
    showingError = false;
    return false;
  }
}
