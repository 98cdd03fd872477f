// Carets of the entry control. The desktop has no system caret here, so the
// model computes what one would show (shape, size, placement in the
// character cell, whether it is shown) and the widget paints and blinks it,
// with the style's cursor flash time unless the caret sets its own.
//
// TCaret is one caret appearance shared by reference count; TSingleCaret
// binds one to a control's character cells; TCaretPair keeps an insert and
// an overwrite caret and shows the one of the current mode.
#pragma once

#include <climits>
#include <cstdint>
#include <functional>
#include <vector>

enum TCaretShape : std::uint8_t { csBlock, csHalfBlock, csVertLine, csHorzLine, csCustom, csBitmap };
enum TCaretAlign : std::uint8_t { caLeft, caTop, caRight, caBottom, caCenter };

// The image of a bitmap caret (the widget decides how pixels are drawn).
struct TCaretBitmap {
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  std::vector<std::uint32_t> Pixels;  // Width x Height, row by row
  bool Empty() const { return Width <= 0 || Height <= 0; }
  bool operator==(const TCaretBitmap&) const = default;
};

// One caret appearance. It starts with no reference: whoever keeps it calls
// AddRef, and Release at zero frees it. After each effective change the
// change handler of its current owner runs.
class TCaret {
 public:
  TCaret() = default;
  TCaret(const TCaret&) = delete;
  TCaret& operator=(const TCaret&) = delete;

  void AddRef() { ++refCount_; }
  void Release();
  int RefCount() const { return refCount_; }

  TCaretShape Shape() const { return shape_; }
  // Also sets what the shape implies: the alignment, a line's thickness,
  // a bitmap's size.
  void SetShape(TCaretShape shape);
  TCaretAlign Align() const { return align_; }
  void SetAlign(TCaretAlign align);
  // Blink period in milliseconds; 0 keeps the style's flash time.
  std::uint16_t BlinkTime() const { return blinkTime_; }
  void SetBlinkTime(std::uint16_t milliseconds);
  // Values below 1 are ignored.
  std::int32_t CaretHeight() const { return height_; }
  void SetCaretHeight(std::int32_t height);
  std::int32_t CaretWidth() const { return width_; }
  void SetCaretWidth(std::int32_t width);
  bool IsGray() const { return isGray_; }
  void SetIsGray(bool gray);
  const TCaretBitmap& Bitmap() const { return bitmap_; }
  // A copy of the image; null is ignored.
  void SetBitmap(const TCaretBitmap* bitmap);
  std::int32_t BitmapHotSpotX() const { return hotSpotX_; }
  std::int32_t BitmapHotSpotY() const { return hotSpotY_; }
  // Notifies only for a bitmap caret.
  void SetBitmapHotSpot(std::int32_t x, std::int32_t y);

  // One handler, registered by its owner; ClearChangeHandler forgets it only
  // when Owner still holds it, so a caret that outlives a former owner never
  // calls into it.
  void SetChangeHandler(const void* owner, std::function<void()> handler);
  void ClearChangeHandler(const void* owner);

 protected:
  virtual ~TCaret() = default;

 private:
  void Changed();

  int refCount_ = 0;
  TCaretShape shape_ = csVertLine;
  TCaretAlign align_ = caLeft;
  std::uint16_t blinkTime_ = 0;
  std::int32_t height_ = 10;
  std::int32_t width_ = 2;
  bool isGray_ = false;
  TCaretBitmap bitmap_;
  std::int32_t hotSpotX_ = 0;
  std::int32_t hotSpotY_ = 0;
  const void* handlerOwner_ = nullptr;
  std::function<void()> onChange_;
};

// What a caret needs of the control it belongs to.
class ICaretHost {
 public:
  virtual ~ICaretHost() = default;
  // The control has a window (only then is a caret linked or shown).
  virtual bool CaretHostHasWindow() const = 0;
  // Shape, placement or visibility of the caret changed: paint it anew.
  virtual void CaretHostChanged() = 0;
};

struct TCaretPoint {
  std::int32_t X = 0;
  std::int32_t Y = 0;
  bool operator==(const TCaretPoint&) const = default;
};

// Where the caret is and what it looks like, as the widget paints it.
struct TCaretPaint {
  std::int32_t X = 0;
  std::int32_t Y = 0;
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  bool Gray = false;
  const TCaretBitmap* Bitmap = nullptr;  // a bitmap caret's image
};

// One caret bound to a control's character cells.
class TSingleCaret {
 public:
  // A coordinate of an unplaced caret.
  static constexpr std::int32_t kOff = INT32_MAX;

  explicit TSingleCaret(ICaretHost* owner);
  virtual ~TSingleCaret();
  TSingleCaret(const TSingleCaret&) = delete;
  TSingleCaret& operator=(const TSingleCaret&) = delete;

  TCaret* Caret() const { return caret_; }
  // Takes a reference on Caret and releases the one held.
  void SetCaret(TCaret* caret);

  std::int32_t CellHeight() const { return cellHeight_; }
  std::int32_t CharWidth() const { return charWidth_; }
  // Values below 1 are ignored.
  void SetCellHeight(std::int32_t height);
  void SetCharWidth(std::int32_t width);

  // Linked: the control has the focus and shows its caret.
  bool Linked() const { return linked_; }
  void SetLinked(bool value);
  bool Visible() const { return visible_; }
  void SetVisible(bool value);
  // Negative coordinates become kOff.
  TCaretPoint Position() const { return position_; }
  void SetPosition(TCaretPoint point);
  std::int32_t OffsetX() const { return offsetX_; }
  std::int32_t OffsetY() const { return offsetY_; }

  // Re-reads the caret's appearance (its change handler).
  void CaretTypeHasChanged();

  // True when a linked, visible caret has a place: the widget paints it.
  bool Shown() const;
  TCaretPaint Paint() const;
  // The blink period to use: the caret's own, or the style's flash time.
  std::int32_t BlinkPeriod(std::int32_t styleFlashTime) const;

 private:
  void Layout();
  void Notify();

  ICaretHost* owner_;
  TCaret* caret_ = nullptr;
  std::int32_t cellHeight_ = 10;
  std::int32_t charWidth_ = 10;
  bool linked_ = false;
  bool visible_ = false;
  TCaretPoint position_;
  std::int32_t offsetX_ = 0;
  std::int32_t offsetY_ = 0;
};

// An insert caret (a vertical line) and an overwrite caret (a block); the
// one of the current mode is the current caret.
class TCaretPair : public TSingleCaret {
 public:
  explicit TCaretPair(ICaretHost* owner);
  ~TCaretPair() override;

  TCaret* InsertCaret() const { return insertCaret_; }
  TCaret* OverwriteCaret() const { return overwriteCaret_; }
  void SetInsertCaret(TCaret* caret);
  void SetOverwriteCaret(TCaret* caret);

  bool InsertMode() const { return insertMode_; }
  void SetInsertMode(bool value);

 private:
  TCaret* insertCaret_;
  TCaret* overwriteCaret_;
  bool insertMode_ = true;
};
