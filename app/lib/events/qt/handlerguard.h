// The boundary of a Qt event handler, timer or slot that can reach the
// module, a reader or a layout: no exception goes past it into the event
// loop, and its message is shown once.
#pragma once

#include <QString>
#include <functional>

// Shows a failure's message to the user (a message box, an error callback).
using TShowError = std::function<void(const QString& message)>;

// Runs Work. When it throws a std::exception, Show gets the message
// (ExceptionText) and the answer is false; an EAbort (the user ended the
// work, say by cancelling a question) is not shown. While one failure's message is on
// the screen (a message box runs its own event loop), a failure of any
// other guarded handler is not shown a second time on top of it.
bool RunGuarded(const std::function<void()>& work, const TShowError& show);
