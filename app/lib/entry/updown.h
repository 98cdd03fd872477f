// The spin button bound to a number or measurement entry field. Its
// position counts whole numbers for numbers and hundredths of the user's
// unit for measurements; the widget draws the arrows and calls Click.
#pragma once

#include <cstdint>
#include <functional>

#include "app/lib/entry/entrycontrol.h"

class TKBUpDown : public TKBComponent {
 public:
  TKBUpDown() = default;
  ~TKBUpDown() override;

  TKBCustomEdit* Edit() const { return edit_; }
  // Binds the field (eoNoSelectOnSetText added; this becomes its UpDown).
  void SetEdit(TKBCustomEdit* edit);

  std::int32_t Min() const { return min_; }
  std::int32_t Max() const { return max_; }
  std::int32_t Increment() const { return increment_; }
  std::int32_t Position() const { return position_; }
  void SetMin(std::int32_t value) { min_ = value; }
  void SetMax(std::int32_t value) { max_ = value; }
  void SetIncrement(std::int32_t value) { increment_ = value; }
  void SetPosition(std::int32_t value) { position_ = value; }
  bool Wrap() const { return wrap_; }
  void SetWrap(bool value) { wrap_ = value; }

  // Min and Max from the field's range.
  void RangeChanged();
  // Position from the field's text.
  void FollowField();
  // An arrow pressed: Position steps by Increment (Delta +1 or -1) within
  // Min..Max, then Click.
  void Step(int delta);
  // The field gets the text of Position, the caret at 0; then OnChange.
  void Click();
  std::function<void(TKBUpDown*)> OnChange;

  void Notification(TKBComponent* component, TOperation operation) override;

 private:
  TKBCustomEdit* edit_ = nullptr;
  std::int32_t min_ = 0;
  std::int32_t max_ = 100;
  std::int32_t increment_ = 1;
  std::int32_t position_ = 0;
  bool wrap_ = false;
};
