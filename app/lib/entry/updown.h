// The spin button bound to a number or measurement entry field. Its
// position counts whole numbers for numbers and hundredths of the user's
// unit for measurements; the widget draws the arrows and calls Click.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "app/lib/entry/entrycontrol.h"

// The arrows up and down (stepping +1 and -1), or left and right (-1, +1).
enum class TUpDownOrientation { udVertical, udHorizontal };
// The side of its field the up-down stands on.
enum class TUpDownAlignButton { udRight, udLeft };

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
  TUpDownOrientation Orientation() const { return orientation_; }
  void SetOrientation(TUpDownOrientation value) { orientation_ = value; }
  TUpDownAlignButton AlignButton() const { return alignButton_; }
  void SetAlignButton(TUpDownAlignButton value) { alignButton_ = value; }
  // The field's Up and Down keys step the position.
  bool ArrowKeys() const { return arrowKeys_; }
  void SetArrowKeys(bool value) { arrowKeys_ = value; }
  // A number field's text groups thousands with the user's separator.
  bool Thousands() const { return thousands_; }
  void SetThousands(bool value) { thousands_ = value; }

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
  TUpDownOrientation orientation_ = TUpDownOrientation::udVertical;
  TUpDownAlignButton alignButton_ = TUpDownAlignButton::udRight;
  bool arrowKeys_ = true;
  bool thousands_ = true;

  std::string NumberText() const;
};
