// The program's library reaches up into the shell.
#include "app/lib/core/streamclasses.h"
#include "app/shell/qt/program/mainwindow.h"
