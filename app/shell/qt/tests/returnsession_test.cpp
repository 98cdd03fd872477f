// The return session on the window it asks: a file a second start hands
// over is taken unless the window closes, and opens only once the window
// runs no command.
#include "app/shell/returns/qt/returnsession.h"

#include <gtest/gtest.h>

#include <QString>
#include <string>
#include <vector>

#include "qtshared/testing/postedevents.h"
#include "qtshared/testing/widgetapp.h"

namespace {

class FakeSessionWindow : public ISessionWindow {
 public:
  bool RunningCommand() const override { return running; }
  bool Closing() const override { return closing; }
  void BringToFront() override { ++broughtToFront; }
  void ShowError(const QString&) override {}
  TReturnCommands* ReturnCommands() override { return nullptr; }
  // Each opening of a handed-over file runs through the guard: counted here, not run.
  void RunGuarded(const std::function<void()>&) override { ++openings; }
  void WithProgramSettings(const std::function<void(TRegIniFile&)>&) override {}
  bool running = false;
  bool closing = false;
  int broughtToFront = 0;
  int openings = 0;
};

class ReturnSessionTest : public ::testing::Test {
 protected:
  ReturnSessionTest() { TestWidgetApplication(); }

  FakeSessionWindow window_;
  TReturnSession session_{window_};
};

TEST_F(ReturnSessionTest, AFileHandedOverIsTakenUnlessTheWindowCloses) {
  struct Case {
    const char* bytes;
    bool closing;
    std::int64_t answer;
    int broughtToFront;
    const char* handedOver;
  };
  const Case cases[] = {
      {"return.S03", true, 0, 0, ""},
      {"", false, 0, 1, ""},
      {"-Automation", false, 1, 1, ""},
      {"/Register", false, 1, 1, ""},
      {"return.S03", false, 1, 1, "return.S03"},
  };
  for (const Case& c : cases) {
    FakeSessionWindow window;
    window.closing = c.closing;
    window.running = true;  // nothing opens here
    TReturnSession session(window);
    EXPECT_EQ(session.TakeHandedOver(c.bytes), c.answer) << "'" << c.bytes << "'";
    EXPECT_EQ(window.broughtToFront, c.broughtToFront) << "'" << c.bytes << "'";
    EXPECT_EQ(session.HandedOverFile(), c.handedOver) << "'" << c.bytes << "'";
  }
}

TEST_F(ReturnSessionTest, AHandedOverFileWaitsForTheCommandRunningToEnd) {
  window_.running = true;
  ASSERT_EQ(session_.TakeHandedOver("return.S03"), 1);
  ASSERT_TRUE(HandlePostedEvents());
  EXPECT_EQ(window_.openings, 0) << "opened during a command";
  window_.running = false;
  session_.OpenHandedOverLater();
  ASSERT_TRUE(HandlePostedEvents());
  EXPECT_EQ(window_.openings, 1);
  session_.OpenHandedOverLater();
  ASSERT_TRUE(HandlePostedEvents());
  EXPECT_EQ(window_.openings, 1) << "each file opens once";
}

}  // namespace
