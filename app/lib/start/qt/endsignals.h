// The signals that end a program from outside: SIGTERM (a desktop's log-out,
// kill), SIGINT (Ctrl+C) and SIGHUP (its terminal gone). What must not be
// left behind when the program ends so (the update program it started) is
// done first, on the thread of the event loop; then the program ends as the
// signal would have ended it. Any part of the program may ask for a step
// before such an end (the help feature ends the update program so).
#pragma once

#include <QObject>
#include <functional>

namespace process {

// Runs Before, while Owner lives, when one of the signals arrives; the
// first call (on the event loop's thread) takes the signals over.
void BeforeEndBySignal(QObject* owner, std::function<void()> before);

}  // namespace process
