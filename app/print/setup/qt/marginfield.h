// A margin of a printer class: an entry field of the measure type, showing
// and reading the length in the user's unit (centimetres or inches), with
// its up-down at its right edge stepping a millimetre at a time. The value
// exchanged is in tenths of a millimetre, from 0 to kMarginMaximum.
#pragma once

#include <QWidget>
#include <cstdint>

class TEditWidget;
class TKBComponent;
class TUpDownWidget;

inline constexpr std::int16_t kMarginMaximum = 2000;
inline constexpr std::int16_t kMarginStep = 10;
inline constexpr std::uint16_t kMarginMaxLength = 15;

class TMarginField : public QWidget {
 public:
  // The field and the up-down join Form (the owner of the entry
  // controller), which must outlive this widget.
  TMarginField(TKBComponent& form, QWidget* parent);

  TEditWidget& Edit() { return *edit_; }
  TUpDownWidget& UpDown() { return *upDown_; }
  // In tenths of a millimetre, at most kMarginMaximum. A text that is no
  // length gives the value last set, so a mistyped margin never becomes 0.
  std::int16_t Value() const;
  void SetValue(std::int16_t tenthsOfMillimetre);

  QSize sizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  TEditWidget* edit_;
  TUpDownWidget* upDown_;
  std::int16_t set_ = 0;
};
