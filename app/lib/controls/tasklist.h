// The task list without its window: a column of clickable task links (an
// optional image, then a caption), laid out from measured text, with the
// hot, pressed and focused items, keyboard moves that skip hidden and
// disabled items, accelerators, and clicks only where press and release
// meet on the same enabled item (where it was at the press).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/lib/controls/grid.h"

// A font as the list keeps it: its family, size in points and styles.
enum : std::uint8_t { kTaskFontBold = 1, kTaskFontItalic = 2, kTaskFontUnderline = 4, kTaskFontStrikeOut = 8 };
struct TTaskFont {
  std::string Family;
  std::int32_t PointSize = 0;
  std::uint8_t Styles = 0;
  bool operator==(const TTaskFont&) const = default;
};

// Measures a caption in a font: its size with word wrap within MaxWidth (0:
// no limit).
struct TTaskTextSize {
  std::int32_t width = 0, height = 0;
};
using TTaskMeasure =
    std::function<TTaskTextSize(const std::string& caption, const TTaskFont& font, std::int32_t maxWidth)>;

enum class TTaskAlignment : std::uint8_t { Left, Right, Centre };

struct TTaskItem {
  std::string Caption;
  bool Enabled = true;
  bool Visible = true;
  std::int32_t ImageIndex = -1;
  std::int32_t Tag = 0;
  std::string Hint;
  // The item's font; the list's while UseParentFont is set.
  TTaskFont Font;
  bool UseParentFont = true;
  std::function<void(TTaskItem& sender)> OnClick;
  // From the last layout.
  TPixelRect Bounds;
  std::int32_t TextHeight = 0;
};

class TTaskList {
 public:
  std::vector<TTaskItem> Tasks;
  TTaskAlignment Alignment = TTaskAlignment::Left;
  bool AutoSize = true;
  std::int32_t Border = 0;
  std::int32_t IconSpacing = 2;
  std::int32_t Margin = 2;
  std::int32_t Spacing = 0;
  bool ShowAccelChar = true;
  bool WordWrap = false;
  // The images' size; 0 × 0 without an image list.
  std::int32_t ImageWidth = 0, ImageHeight = 0;
  // Font styles the item under the mouse adds to its font.
  std::uint8_t HotStyles = 0;
  // No background of its own: the parent's shows through.
  bool Transparent = false;
  TTaskMeasure Measure;
  // The list's measures are kept for the captions laid out: a layout again
  // (each size a window's layout gives the list, which AutoSize then takes
  // back) measures nothing new. The list forgets them when what Measure
  // reads besides its arguments changes (the screen's fonts).
  void ForgetMeasures() { measured_.clear(); }

  // The list's font; every item that uses it takes it.
  const TTaskFont& Font() const { return font_; }
  void SetFont(const TTaskFont& font);
  // An item's own font: one that differs from the list's clears its
  // UseParentFont; setting UseParentFont again gives it the list's font.
  void SetItemFont(int index, const TTaskFont& font);
  void SetUseParentFont(int index, bool use);
  // The font an item is drawn in: the hot item's with the hot styles.
  TTaskFont DrawnFont(int index) const;

  // Where an item's image and text start below the top of its bounds less
  // the margin: when the image is taller than the item's last measured text
  // the text moves down by half the difference, when the text is taller
  // the image does.
  struct TItemOffsets {
    std::int32_t Image = 0, Text = 0;
  };
  TItemOffsets VerticalOffsets(const TTaskItem& item) const;

  std::function<void(TTaskItem& task)> OnTaskClick;
  // Before AutoSize gives the control a new size.
  std::function<void(std::int32_t width, std::int32_t height)> OnSizeChange;

  // The control's bounds (65 × 65 when new); AutoSize changes them.
  TPixelRect Bounds{0, 0, 65, 65};

  // Lays the items out in the control's width; with AutoSize and Resize
  // the control takes the content's size (a right-aligned list keeps its
  // right edge). Returns the content size plus the border.
  TTaskTextSize AdjustBounds(bool resize);
  TTaskTextSize GetContentSize();

  // ---- Mouse ----
  int ItemAt(std::int32_t x, std::int32_t y) const;
  int HotItem() const { return hot_; }
  int PressedItem() const { return pressed_; }
  void MouseMove(std::int32_t x, std::int32_t y);
  void MouseLeave();
  void MouseDown(std::int32_t x, std::int32_t y);
  void MouseUp(std::int32_t x, std::int32_t y);

  // ---- Keyboard ----
  int FocusedItem() const { return focused_; }
  void Enter();
  void Exit() { focused_ = -1; }
  void KeyUp() { MoveFocus(-1); }
  void KeyDown() { MoveFocus(1); }
  void KeyEnter();
  // A dialog character: true when an item had it as its accelerator.
  bool DialogChar(char ch, bool controlEnabled);

  void ClickItem(int index);

 private:
  TTaskTextSize LayoutItems(std::int32_t width);
  // Measure's answer, kept with what it depends on.
  TTaskTextSize MeasureCaption(const std::string& caption, const TTaskFont& font, std::int32_t maxWidth);
  struct TMeasured {
    std::string Caption;
    TTaskFont Font;
    std::int32_t MaxWidth = 0;
    bool ShowAccelChar = true;
    bool WordWrap = false;
    TTaskAlignment Alignment = TTaskAlignment::Left;
    TTaskTextSize Size;
  };
  std::vector<TMeasured> measured_;
  void MoveFocus(int step);
  bool Clickable(int index) const;

  int hot_ = -1, pressed_ = -1, focused_ = -1;
  // Where the pressed item was at the press.
  TPixelRect pressedBounds_;
  TTaskFont font_;
};

// The accelerator of a caption: the character after a single "&", '\0' for none.
char TaskAccelChar(const std::string& caption);
