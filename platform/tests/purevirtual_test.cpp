// The program's own pure-virtual handler (platform/purevirtual) ends the
// program with the runtime's message rather than returning into an object
// that is not fully made.
#include <gtest/gtest.h>

namespace {

class HalfMade {
 public:
  HalfMade() { Announce(); }
  virtual ~HalfMade() = default;
  // Called through a plain member, so the call made while the base is being
  // constructed goes through the table that still names the pure slot.
  void Announce() { Made(); }
  virtual void Made() = 0;
};

class WholeMade : public HalfMade {
 public:
  void Made() override {}
};

TEST(PureVirtualDeathTest, ACallToAPureSlotEndsTheProgramWithTheMessage) {
  EXPECT_DEATH(WholeMade{}, "pure virtual method called");
}

}  // namespace
