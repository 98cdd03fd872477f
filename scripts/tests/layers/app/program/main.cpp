// The program starts the window of the shell below it with its features.
#include "app/program/features.h"
#include "app/shell/qt/program/mainwindow.h"
