// The frame tree of a displayed page: TBasicFrame, the base of every frame
// (two rectangles, the page object it was built from, its index, parent and
// viewer), and TBorderFrame, the boxed frame with margins, border, inner
// spacing, a caption set into the border, a drop shadow, a background and
// the child frames it owns and forwards to.
//
// Coordinates: Bounds (outer) and ClientRect (content) are in the parent's
// content coordinates, whose origin is the parent's ClientRect origin; the
// root's are page coordinates.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/viewer/frames/framegeometry.h"
#include "app/viewer/frames/frameviewer.h"
#include "framework/pageformat/pagetypes.h"

class IFramePainter;
class THTMLFrame;
class THTMLObject;

constexpr int32_t kExactFrameIndex = 2147483647;  // FindFrame modulus of an exact match
constexpr int32_t crDefault = 0;
constexpr int32_t crHandPoint = -21;

// What ObjectAt finds under a point.
struct TObjectHit {
  const THTMLObject* Object = nullptr;
  int32_t CharIndex = 0;
  int32_t FrameIndex = 0;
};

class TBasicFrame {
 public:
  // objectIndex: the page object the frame shows, -1 none.
  TBasicFrame(IFrameViewer* viewer, int32_t pass, int32_t objectIndex, TBasicFrame* parent);
  virtual ~TBasicFrame() = default;
  TBasicFrame(const TBasicFrame&) = delete;
  TBasicFrame& operator=(const TBasicFrame&) = delete;

  TColorEntry Colors;
  TFrameRect ClientRect;
  TFrameRect Bounds;
  int32_t Index = -1;
  int32_t ObjectIndex;  // the page object's own index, -1 none
  const THTMLObject* PageObject;
  IFrameViewer* Viewer;
  TBasicFrame* Parent;
  int32_t CaptionWidth = 0;
  int32_t CaptionRise = 0;
  int32_t CaptionCapHeight = 0;
  int32_t CaptionDescent = 0;
  uint8_t Column = 0, ColumnSpan = 1, RowSpan = 1;
  uint8_t Placement = 0;
  uint8_t VAlign = 0;
  int16_t FixedLeft = -1, FixedTop = -1;

  // The frame tree's operations (those the viewer reaches the tree through).
  virtual void CollectFieldFrames(std::vector<TBasicFrame*>&) {}
  virtual bool CanFocus() const { return false; }
  virtual void ScrollRows(int16_t, int32_t) {}
  virtual TBasicFrame* FirstField() { return nullptr; }
  virtual TBasicFrame* FrameAt(TFramePoint) { return this; }
  virtual TBasicFrame* FindFrame(int32_t index, int32_t row, int32_t modulus);
  // Point in the frame's content coordinates.
  virtual TObjectHit ObjectAt(TFramePoint) { return {}; }
  virtual TBasicFrame* GetScrollFrame() { return nullptr; }
  virtual int32_t GetAscent() { return Bounds.Height() - GetDescent(); }
  virtual TColorEntry GetColors() const { return Colors; }
  virtual int32_t GetCursor(uint32_t, TFramePoint) { return crDefault; }
  virtual void LoadData() {}
  virtual int32_t GetDescent() { return 0; }
  virtual int32_t GetExtraDescent() { return 0; }
  virtual TFrameRect GetObjectRect(int32_t, bool, bool) { return {}; }
  virtual int32_t GetRow() const { return 0; }
  virtual TFrameRect GetPageRect() const;
  virtual bool IsDisabled() const { return false; }
  virtual bool IsReadOnly() const { return Viewer->IsReadOnly(); }
  virtual bool Notify(TBasicFrame*, int32_t, void*) { return false; }
  // Moves both rectangles by (dx, dy + dyBounds).
  virtual void Reposition(int32_t dx, int32_t dy, int32_t dyBounds, int32_t bottom);
  virtual void Paint(IFramePainter& painter, const TFrameRect& rect) = 0;
  virtual void Layout(int32_t width, int32_t height) = 0;
  virtual void SetRowOffset(int32_t, bool) {}
  // The text the frame gives for its field (chart and field frames).
  virtual std::string GetFieldText(int32_t) { return {}; }
  // Point in the frame's content coordinates.
  virtual void MouseMove(uint32_t, TFramePoint) {}
  virtual void SetSlip(int16_t) {}
  // Rect in the frame's content coordinates.
  virtual void InvalidateRect(const TFrameRect& rect);

  void OffsetBy(int32_t dx, int32_t dy);
  TFramePoint GetPageOrigin() const;
  TFramePoint PageToFrame(TFramePoint point) const;
  TFrameRect FrameToPage(TFrameRect rect) const;
  void InvalidateFrame();
  // The object's link index (its Number); 0 without a page object.
  int32_t LinkIndex() const;
  // The page's object count (at least 1, so frame index arithmetic never divides by 0).
  int32_t ObjectCount() const;
};

class TBorderFrame : public TBasicFrame {
 public:
  TBorderFrame(IFrameViewer* viewer, int32_t pass, int32_t objectIndex, TBasicFrame* parent);

  enum : uint8_t { kFlat = 0, kRaised = 1, kSunken = 2 };
  enum : int { kLeft = 0, kTop = 1, kRight = 2, kBottom = 3 };

  std::array<int16_t, 4> InnerSpacing{};
  std::array<int16_t, 4> Border{};
  std::array<int16_t, 4> Margin{};
  int16_t CellSpacingX = 0, CellSpacingY = 0;
  int16_t BevelWidth = 0;
  int16_t ShadowWidth = 0;
  uint8_t BorderStyle = kFlat;
  uint8_t BorderColor = 0, HighlightColor = 0;
  int16_t FirstRow = 0;
  int16_t NextRow = 0;
  int16_t RowCount = 0;
  std::vector<std::unique_ptr<TBasicFrame>> Children;
  int16_t ScrollGroup = -1;
  int16_t RowOffset = -1;
  int32_t EndPos = 0, StartPos = 0;
  int16_t CaptionIndent = 0;
  int16_t PageNumber = 0;

  // Copies the page object's box geometry, scaled to pixels.
  void CopyGeometry();
  // The page object as a framed object; null when it is none.
  const THTMLFrame* FrameObject() const;
  virtual bool IsTable() const { return false; }

  void CollectFieldFrames(std::vector<TBasicFrame*>& list) override;
  void ScrollRows(int16_t group, int32_t delta) override;
  TBasicFrame* FirstField() override;
  TBasicFrame* FrameAt(TFramePoint point) override;
  TBasicFrame* FindFrame(int32_t index, int32_t row, int32_t modulus) override;
  TObjectHit ObjectAt(TFramePoint point) override;
  TBasicFrame* GetScrollFrame() override;
  int32_t GetCursor(uint32_t shift, TFramePoint point) override;
  void LoadData() override;
  int32_t GetRow() const override { return RowOffset; }
  bool Notify(TBasicFrame* sender, int32_t kind, void* data) override;
  void Paint(IFramePainter& painter, const TFrameRect& rect) override;
  void Layout(int32_t width, int32_t height) override;
  void SetRowOffset(int32_t value, bool relative) override;
  void MouseMove(uint32_t shift, TFramePoint point) override;
  void SetSlip(int16_t slip) override;
  virtual void Clear();

  int32_t GetMargin(int side) const;
  int32_t GetBorder(int side) const;
  int32_t GetInnerSpacing(int side) const;
  int32_t GetInset(int side) const { return GetMargin(side) + GetBorder(side) + GetInnerSpacing(side); }
  // The content width of the object for an offer of available pixels; 0 none.
  int32_t GetContentWidth(int32_t available) const;
  // Measures the caption (once, or on every reload when asked) and answers
  // its rectangle in the parent's content coordinates (empty before placing).
  TFrameRect MeasureCaption();
  int32_t CaptionBaseline() const;
  bool HasCaption() const;
  // The caption's place (0-5) and whether it sits on the bottom border.
  uint8_t CaptionPlace() const;
  bool CaptionOnBottom() const;
  // The first child whose Bounds hold the point (parent content coordinates).
  TBasicFrame* ChildAt(TFramePoint point) const;
  void Append(std::unique_ptr<TBasicFrame> child);
  std::unique_ptr<TBasicFrame> Remove(TBasicFrame* child);

 private:
  int32_t CaptionAdjust(int side, bool margin) const;

  // The page object as a framed object, found once: the layout asks for
  // it at every margin and border it works out.
  const THTMLFrame* frameObject_ = nullptr;
};

// The cursor and link-hover logic of a frame over an object hit.
int32_t HoverCursor(TBasicFrame& frame, const THTMLObject* object);
