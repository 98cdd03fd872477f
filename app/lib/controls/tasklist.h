// The task list without its window: a column of clickable task links (an
// optional image, then a caption), laid out from measured text, with the
// hot, pressed and focused items, keyboard moves that skip hidden and
// disabled items, accelerators, and clicks only where press and release
// meet on the same enabled item.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/lib/controls/grid.h"

// Measures a caption: its size with word wrap within MaxWidth (0: no limit).
struct TTaskTextSize {
  std::int32_t width = 0, height = 0;
};
using TTaskMeasure = std::function<TTaskTextSize(const std::string& caption, std::int32_t maxWidth)>;

enum class TTaskAlignment : std::uint8_t { Left, Right, Centre };

struct TTaskItem {
  std::string Caption;
  bool Enabled = true;
  bool Visible = true;
  std::int32_t ImageIndex = -1;
  std::int32_t Tag = 0;
  std::string Hint;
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
  TTaskMeasure Measure;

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
  void MoveFocus(int step);
  bool Clickable(int index) const;

  int hot_ = -1, pressed_ = -1, focused_ = -1;
};

// The accelerator of a caption: the character after a single "&", '\0' for none.
char TaskAccelChar(const std::string& caption);
