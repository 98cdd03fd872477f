// The one QApplication of the entry widget tests, made on first use and
// never destroyed (destroying it among the exit handlers crashes Qt).
#pragma once

#include <QApplication>

inline QApplication& TestWidgetApp() {
  static int argc = 1;
  static char name[] = "applib_entry_qt_tests";
  static char* argv[] = {name, nullptr};
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}
