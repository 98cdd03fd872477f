// A margin of a printer class: an entry field of the measure type, showing
// and reading the length in the user's unit (centimetres or inches), with
// its up-down at its right edge stepping a millimetre at a time. The value
// exchanged is in tenths of a millimetre, from 0 to kMarginMaximum.
//
// The field is entered with its value selected, by the mouse as by the
// keys, and triple-click and Ctrl+A select it again, so a number typed
// replaces it. Leaving the field with a text that is no length in range is
// refused: the message goes to OnRefused, the field shows the last length
// it held again, and the focus moves on.
#pragma once

#include <QElapsedTimer>
#include <QPoint>
#include <QWidget>
#include <cstdint>
#include <functional>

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
  // length in range gives the last length the field held, so a mistyped
  // margin is never stored.
  std::int16_t Value() const;
  void SetValue(std::int16_t tenthsOfMillimetre);

  // Shows the message of a refused text; queued after the focus has moved.
  std::function<void(const QString& message)> OnRefused;

  QSize sizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Keeps a length in range as the last one held; puts that back in place
  // of anything else, reporting the error code's message.
  void Validated(std::uint16_t& errorCode);
  // The third click of a triple-click: a press soon after a double-click,
  // where it was.
  bool IsThirdClick(const QPoint& at) const;

  TEditWidget* edit_;
  TUpDownWidget* upDown_;
  std::int16_t held_ = 0;
  QElapsedTimer sinceDoubleClick_;
  QPoint doubleClickAt_;
};
