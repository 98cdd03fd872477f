// Tests of the shell's window folder may drive the print folder's viewer.
#include "app/print/schedule/qt/viewer/rsiviewer.h"
