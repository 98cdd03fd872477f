// Colours of the entry controls: a colour value in the class library's
// numbering, and the colour pairs of a field (background and text, each
// with its default), for example the colours of a field in error.
#pragma once

#include <cstdint>
#include <functional>

#include "framework/pageformat/pagetypes.h"

// 0x00BBGGRR for a fixed colour; kSystemColorBit plus the index of a
// system colour for a colour of the user's scheme.
using TColor = std::int32_t;

// The mark of a system colour; the low byte is the colour's index.
inline constexpr std::uint32_t kSystemColorBit = 0x80000000u;
constexpr TColor SystemColor(std::uint8_t index) { return static_cast<TColor>(kSystemColorBit | index); }
constexpr bool IsSystemColor(TColor color) { return (static_cast<std::uint32_t>(color) & kSystemColorBit) != 0; }
constexpr std::uint8_t SystemColorIndex(TColor color) { return static_cast<std::uint8_t>(color); }

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clYellow = 0x00FFFF;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clWindow = SystemColor(5);  // the window background
// The class library's "default colour": a field drawn with it is not filled.
inline constexpr TColor clDefault = kNoColor;

// A background and a text colour with their defaults. UseDefault is True
// while both are the defaults as given; a colour set to anything but its
// default clears it. Every effective change calls the change handler.
class TKBColors {
 public:
  TKBColors(TColor defaultTextColor, TColor defaultBackColor);

  TColor BackColor() const { return backColor_; }
  TColor TextColor() const { return textColor_; }
  bool UseDefault() const { return useDefault_; }
  TColor DefaultBackColor() const { return defaultBack_; }
  TColor DefaultTextColor() const { return defaultText_; }

  void SetBackColor(TColor color);
  void SetTextColor(TColor color);
  // True also restores both default colours.
  void SetUseDefault(bool value);
  // Both colours of another pair, through the setters.
  void Assign(const TKBColors& source);

  void SetOnChange(std::function<void()> handler) { onChange_ = std::move(handler); }

 private:
  void Changed();

  TColor defaultText_;
  TColor defaultBack_;
  TColor backColor_;
  TColor textColor_;
  bool useDefault_ = true;
  std::function<void()> onChange_;
};
