/*
 * Keeps a background and a text colour beside their defaults and reports changes through one
 * handler. Both setters ignore an equal colour, so Assign, which goes through them, calls the
 * handler only for a colour that differs.
 */
#include "app/lib/entry/colors.h"

TKBColors::TKBColors(TColor defaultTextColor, TColor defaultBackColor)
    : defaultText_(defaultTextColor),
      defaultBack_(defaultBackColor),
      backColor_(defaultBackColor),
      textColor_(defaultTextColor) {}

void TKBColors::SetBackColor(TColor color) {
  if (color == backColor_) return;
  backColor_ = color;
  if (color != defaultBack_) useDefault_ = false;
  Changed();
}

void TKBColors::SetTextColor(TColor color) {
  if (color == textColor_) return;
  textColor_ = color;
  if (color != defaultText_) useDefault_ = false;
  Changed();
}

void TKBColors::SetUseDefault(bool value) {
  useDefault_ = value;
  // Clearing the flag leaves both colours as they are and calls no handler.
  if (!value) return;
  backColor_ = defaultBack_;
  textColor_ = defaultText_;
  Changed();
}

void TKBColors::Assign(const TKBColors& source) {
  SetBackColor(source.BackColor());
  SetTextColor(source.TextColor());
}

void TKBColors::Changed() {
  if (onChange_) onChange_();
}
