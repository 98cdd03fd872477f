// A navigation host that records what the navigator asks of the control,
// and a client that keeps review marks.
#pragma once

#include <map>
#include <utility>
#include <vector>

#include "app/viewer/browser/navhost.h"
#include "app/viewer/view/testing/viewtesting.h"

// Plays the control's part: a test sets the public fields that serve as answers, runs the
// navigator, then reads the lists and the count of what it was asked.
class TRecordingHost : public INavigationHost {
 public:
  TFramePoint Scroll;
  int32_t Width = 700, Height = 400;
  bool Controller = true;
  bool Valid = true;
  std::vector<std::pair<uint32_t, int64_t>> Posted;  // (message, wParam)
  // Message numbers only; the place carried by the message is not kept here.
  std::vector<uint32_t> Sent;
  int64_t SendAnswer = 0;
  std::vector<bool> Left;  // LeaveControl's directions
  int FocusChanges = 0;

  TFramePoint ScrollPosition() const override { return Scroll; }
  int32_t ViewWidth() const override { return Width; }
  int32_t ViewHeight() const override { return Height; }
  // Negative positions become 0, so (-5, 30) scrolls to (0, 30); there is no upper limit.
  void ScrollTo(int32_t x, int32_t y) override { Scroll = {std::max(x, 0), std::max(y, 0)}; }
  // Does nothing, so Scroll changes only through ScrollTo or when a test sets it.
  void ScrollRectIntoView(const TFrameRect&) override {}
  bool HasController() const override { return Controller; }
  void PostToOwner(const msg::TMovementCommand& command) override {
    Posted.emplace_back(command.kNumber, command.Command);
  }
  int64_t SendToMainForm(const msg::TFocusPlace& place) override {
    Sent.push_back(place.kNumber);
    return SendAnswer;
  }
  void LeaveControl(bool forward) override { Left.push_back(forward); }
  void FocusField() override {}
  void FocusChanged() override { ++FocusChanges; }
  void Remember(int32_t, int32_t) override {}
  TPageLocation TutorialStop() const override { return {}; }
  bool ValidateEntry(TBasicFrame*, bool) override { return Valid; }
  void EndEdit(TBasicFrame*) override {}
};

class TMarkClient : public TTestClient {
 public:
  std::map<int32_t, uint8_t> Marks;  // by field index
  // A field without a mark reads as 0, and the lookup adds that entry to the map. Only the field
  // index counts, so the same field in two rows shares one mark.
  uint8_t GetReviewMark(const TQReference& ref) override { return Marks[ref.Field]; }
  void SetReviewMark(const TQReference& ref, uint8_t mark) override { Marks[ref.Field] = mark; }
};
