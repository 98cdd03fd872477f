// The timer ticks a wait of the filing conversation may take: the polls for
// a submission's response and the re-sent deletes alike. The thirtieth tick
// gives up instead of sending again, which is what "tried thirty times"
// tells the user.
#pragma once

// Ticks of one wait before it gives up, and what the user is told then:
// the count in words stays beside the count.
inline constexpr int kFilingTries = 30;
inline constexpr char kPollGaveUpText[] =
    "Fiscora has tried thirty times unsuccessfully to poll the Inland Revenue Server. Please try filing by Internet "
    "again at a later time.";
inline constexpr char kDeleteGaveUpText[] =
    "Fiscora has tried thirty times to delete the submission request unsuccessfully. Please try filing by Internet "
    "again at a later time.";

class TRetryBudget {
 public:
  // Counts a tick: true while the wait may send again, false on the tick
  // that uses the budget up, after which the budget starts afresh.
  bool Tick() {
    if (--ticksLeft_ > 0) return true;
    Reset();
    return false;
  }
  void Reset() { ticksLeft_ = kFilingTries; }

 private:
  int ticksLeft_ = kFilingTries;
};
