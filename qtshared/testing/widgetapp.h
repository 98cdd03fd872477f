// The one QApplication of a widget test program (offscreen under CTest):
// made on first use and destroyed when the tests end, before the exit
// handlers run (Qt crashes when its application is destroyed among them).
#pragma once

#include <gtest/gtest.h>

#include <QApplication>

class TestWidgetAppEnvironment : public ::testing::Environment {
 public:
  static QApplication& App() {
    static int argc = 1;
    static char name[] = "widget_tests";
    static char* argv[] = {name, nullptr};
    if (!app_) app_ = new QApplication(argc, argv);
    return *app_;
  }
  void TearDown() override {
    delete app_;
    app_ = nullptr;
  }

 private:
  static inline QApplication* app_ = nullptr;
};

inline QApplication& TestWidgetApplication() {
  static const bool registered = [] {
    ::testing::AddGlobalTestEnvironment(new TestWidgetAppEnvironment);
    return true;
  }();
  (void)registered;
  return TestWidgetAppEnvironment::App();
}
