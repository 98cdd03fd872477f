// The program's library reaches up into the shell.
#include "app/lib/recent/mruentries.h"
#include "app/shell/qt/program/mainwindow.h"
