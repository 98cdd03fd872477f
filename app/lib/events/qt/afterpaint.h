// Work that waits for a window's next paint: what the user waits for is on
// the screen first, and the rest runs just after it, from the event loop.
#pragma once

#include <QWidget>
#include <functional>

// Asks Window for a paint and runs Then once it has painted (after the
// paint's event, never inside it). A window that is not shown runs it when it
// first paints; Then is dropped with the window.
void RunAfterNextPaint(QWidget& window, std::function<void()> then);
