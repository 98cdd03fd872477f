// Tests of widgets: the test program's one QApplication, made on first use
// (offscreen under CTest).
#pragma once

#include <QApplication>

inline QApplication& TestWidgetApplication() {
  static int argc = 1;
  static char name[] = "applib_tests";
  static char* argv[] = {name, nullptr};
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}
