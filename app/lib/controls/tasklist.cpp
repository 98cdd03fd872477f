/*
 * Stacks the visible tasks into pixel bounds and turns mouse, focus and accelerator input into
 * clicks on them. LayoutItems writes each item's Bounds and TextHeight, which ItemAt and
 * VerticalOffsets read later, so a layout must come before hit tests mean anything. Measured
 * captions are kept in measured_, since AdjustBounds may lay the list out twice. Mouse, Enter key
 * and accelerators all end in ClickItem, where Clickable has the last word on hidden, disabled or
 * out-of-range items.
 */
#include "app/lib/controls/tasklist.h"

#include <algorithm>

#include "platform/cp1252.h"

char TaskAccelChar(const std::string& caption) {
  // Stopping one short of the end means a trailing "&" marks nothing. In "Save && E&xit" the pair
  // is skipped and 'x' is returned.
  for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != '&') continue;
    if (caption[i + 1] != '&') return caption[i + 1];
    ++i;  // "&&" is a shown "&"
  }
  return '\0';
}

TTaskTextSize TTaskList::LayoutItems(std::int32_t width) {
  const std::int32_t left = Bounds.Left + Border;
  std::int32_t top = Bounds.Top + Border;
  const std::int32_t textLeftOffset = ImageWidth > 0 ? ImageWidth + IconSpacing : 0;
  const std::int32_t textRoom = std::max(0, width - 2 * Border - 2 * Margin - textLeftOffset);
  // Starts with no size at the first item's corner, so a list without visible items measures 0 × 0
  // before the border.
  TPixelRect content{left, top, left, top};
  for (TTaskItem& item : Tasks) {
    if (!item.Visible) {
      // Emptied so that no old position stays behind; a hidden item takes up no height or Spacing.
      item.Bounds = {};
      continue;
    }
    // Tasks is public, so an item added after SetFont gets the list's font here at the latest.
    if (item.UseParentFont) item.Font = font_;
    std::string caption = item.Caption;
    // An empty caption (or a lone accelerator mark) still takes a line.
    if (caption.empty() || (ShowAccelChar && caption == "&")) caption += ' ';
    const TTaskTextSize text = MeasureCaption(caption, item.Font, WordWrap ? textRoom : 0);
    const std::int32_t inner = std::max(text.height, ImageWidth > 0 ? ImageHeight : 0);
    item.TextHeight = text.height;
    // With Margin 2, a 16 × 16 image, IconSpacing 2 and text of 40 × 13, the item is 4 + 18 + 40 =
    // 62 wide and 4 + 16 = 20 high.
    item.Bounds = {left, top, left + 2 * Margin + textLeftOffset + text.width, top + 2 * Margin + inner};
    content.Right = std::max(content.Right, item.Bounds.Right);
    // Taken from the item rather than from top, which keeps the Spacing after the last item out of
    // the content.
    content.Bottom = item.Bounds.Bottom;
    top = item.Bounds.Bottom + Spacing;
  }
  return {content.Right - content.Left, content.Bottom - content.Top};
}

namespace {

// The measures kept: a list's captions at two or three widths, and room for
// the captions that change with the box in focus.
constexpr std::size_t kMostMeasuresKept = 64;

}  // namespace

TTaskTextSize TTaskList::MeasureCaption(const std::string& caption, const TTaskFont& font, std::int32_t maxWidth) {
  // Returned before anything is kept, so a Measure set later is not answered with an old zero
  // size.
  if (!Measure) return {};
  const auto same = [&](const TMeasured& m) {
    return m.Caption == caption && m.Font == font && m.MaxWidth == maxWidth && m.ShowAccelChar == ShowAccelChar &&
           m.WordWrap == WordWrap && m.Alignment == Alignment;
  };
  const auto found = std::find_if(measured_.begin(), measured_.end(), same);
  if (found != measured_.end()) return found->Size;
  // The oldest entry goes first, whether or not it was used lately.
  if (measured_.size() >= kMostMeasuresKept) measured_.erase(measured_.begin());
  const TTaskTextSize size = Measure(caption, font, maxWidth);
  measured_.push_back({caption, font, maxWidth, ShowAccelChar, WordWrap, Alignment, size});
  return size;
}

void TTaskList::SetFont(const TTaskFont& font) {
  font_ = font;
  for (TTaskItem& item : Tasks)
    if (item.UseParentFont) item.Font = font;
}

void TTaskList::SetItemFont(int index, const TTaskFont& font) {
  if (index < 0 || index >= static_cast<int>(Tasks.size())) return;
  TTaskItem& item = Tasks[static_cast<std::size_t>(index)];
  item.Font = font;
  // A font equal to the list's leaves the flag as it was, set or not.
  if (font != font_) item.UseParentFont = false;
}

void TTaskList::SetUseParentFont(int index, bool use) {
  if (index < 0 || index >= static_cast<int>(Tasks.size())) return;
  TTaskItem& item = Tasks[static_cast<std::size_t>(index)];
  item.UseParentFont = use;
  if (use) item.Font = font_;
}

TTaskFont TTaskList::DrawnFont(int index) const {
  if (index < 0 || index >= static_cast<int>(Tasks.size())) return font_;
  TTaskFont font = Tasks[static_cast<std::size_t>(index)].Font;
  // Added to a copy: the layout measures without HotStyles, so items do not shift as the mouse
  // passes.
  if (index == hot_) font.Styles |= HotStyles;
  return font;
}

TTaskList::TItemOffsets TTaskList::VerticalOffsets(const TTaskItem& item) const {
  if (ImageHeight <= 0 || item.TextHeight <= 0) return {};
  const std::int32_t offset = ImageHeight - item.TextHeight;
  // Image 16 and text 13 moves the text down 1; text 20 moves the image down 2.
  return offset > 0 ? TItemOffsets{0, offset / 2} : TItemOffsets{-offset / 2, 0};
}

TTaskTextSize TTaskList::GetContentSize() {
  const TTaskTextSize content = LayoutItems(Bounds.Right - Bounds.Left);
  return {content.width + 2 * Border, content.height + 2 * Border};
}

TTaskTextSize TTaskList::AdjustBounds(bool resize) {
  const TTaskTextSize size = GetContentSize();
  if (AutoSize && resize) {
    const std::int32_t width = Bounds.Right - Bounds.Left, height = Bounds.Bottom - Bounds.Top;
    if (size.width != width || size.height != height) {
      // Bounds still holds the old size while the handler runs.
      if (OnSizeChange) OnSizeChange(size.width, size.height);
      if (Alignment == TTaskAlignment::Right) Bounds.Left = Bounds.Right - size.width;
      Bounds.Right = Bounds.Left + size.width;
      Bounds.Bottom = Bounds.Top + size.height;
      // Laid out again because the left edge or the width may have moved since GetContentSize.
      LayoutItems(size.width);
    }
  }
  return size;
}

int TTaskList::ItemAt(std::int32_t x, std::int32_t y) const {
  // Goes backwards so that the later item wins where two overlap.
  for (int i = static_cast<int>(Tasks.size()) - 1; i >= 0; --i) {
    const TTaskItem& item = Tasks[static_cast<std::size_t>(i)];
    if (item.Visible && item.Bounds.Contains(x, y)) return i;
  }
  return -1;
}

void TTaskList::MouseMove(std::int32_t x, std::int32_t y) {
  // The hot item is held while a button is down.
  if (pressed_ < 0) hot_ = ItemAt(x, y);
}

void TTaskList::MouseLeave() { hot_ = -1; }

void TTaskList::MouseDown(std::int32_t x, std::int32_t y) {
  pressed_ = ItemAt(x, y);
  pressedBounds_ = pressed_ >= 0 ? Tasks[static_cast<std::size_t>(pressed_)].Bounds : TPixelRect{};
}

// The click goes to the item pressed when the release is where the press
// found it: a list laid out again meanwhile (a task that came or went as
// the press moved the focus) puts another item there, which the user never
// pointed at.
void TTaskList::MouseUp(std::int32_t x, std::int32_t y) {
  const int pressed = pressed_;
  // Cleared before the click, so a handler already finds the press over.
  pressed_ = -1;
  hot_ = ItemAt(x, y);
  if (pressed >= 0 && pressedBounds_.Contains(x, y)) ClickItem(pressed);
}

bool TTaskList::Clickable(int index) const {
  if (index < 0 || index >= static_cast<int>(Tasks.size())) return false;
  const TTaskItem& item = Tasks[static_cast<std::size_t>(index)];
  return item.Visible && item.Enabled;
}

// Item 0 takes the focus even when hidden or disabled; KeyEnter then does nothing until MoveFocus
// finds a clickable one.
void TTaskList::Enter() { focused_ = Tasks.empty() ? -1 : 0; }

void TTaskList::MoveFocus(int step) {
  // Stops at the ends without wrapping, and the focus stays put when nothing clickable lies that
  // way.
  for (int i = focused_ + step; i >= 0 && i < static_cast<int>(Tasks.size()); i += step) {
    if (Clickable(i)) {
      focused_ = i;
      return;
    }
  }
}

void TTaskList::KeyEnter() {
  if (Clickable(focused_)) ClickItem(focused_);
}

bool TTaskList::DialogChar(char ch, bool controlEnabled) {
  if (!controlEnabled || !ShowAccelChar) return false;
  const auto upper = platform::cp1252::ToUpper;
  for (int i = 0; i < static_cast<int>(Tasks.size()); ++i) {
    const char accel = TaskAccelChar(Tasks[static_cast<std::size_t>(i)].Caption);
    // Of several items with the same accelerator the first clickable one is taken, so a disabled
    // item does not block a later one.
    if (Clickable(i) && accel != '\0' && upper(accel) == upper(ch)) {
      ClickItem(i);
      return true;
    }
  }
  return false;
}

void TTaskList::ClickItem(int index) {
  if (!Clickable(index)) return;
  TTaskItem& item = Tasks[static_cast<std::size_t>(index)];
  // An item's own handler replaces OnTaskClick; the two are not both called.
  if (item.OnClick) {
    item.OnClick(item);
  } else if (OnTaskClick) {
    OnTaskClick(item);
  }
}
