// The window is composed by the program above it; it does not reach up for
// the features' list.
#include "app/shell/qt/program/mainwindow.h"
#include "app/program/features.h"
