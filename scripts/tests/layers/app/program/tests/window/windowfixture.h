// The window's tests compose the program and reach into its features.
#include "app/program/features.h"
#include "app/print/selection/qt/dlgprintselection.h"
