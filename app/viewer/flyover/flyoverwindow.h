// The fly-over windows: the plain hint window, the speech balloon of
// charts and the tape pop-up. Each is a frameless tool window that never
// takes the focus, lets the mouse through to what lies beneath and is shown
// without activation.
#pragma once

#include <QPoint>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <memory>

#include "app/lib/draw/rect.h"
#include "app/viewer/flyover/flyovergeometry.h"
#include "app/viewer/flyover/hovermodel.h"

class QPainter;

class TFlyOverWindow : public QWidget, public IFlyOverView {
 public:
  TFlyOverWindow();

  std::int32_t MaxWidth = kFlyOverWrapWidth;
  bool PreferBelow = false;

  // The window the fly-over belongs to (its anchor's): ShowAt keeps the
  // fly-over inside that window's frame where it fits there, its text
  // wrapped to the frame's width when the window is narrower than MaxWidth;
  // without one it keeps to the screen.
  void SetOwnerWindow(QWidget* widget);
  // The owner's frame in screen coordinates; empty without an owner.
  TRect OwnerFrame() const;

  // The text, wrapped to MaxWidth (a CR or CR LF breaks the line); sizes
  // the window.
  void SetText(const QString& text);
  const QString& Text() const { return text_; }

  bool ClosesOn(TFlyOverEvent event, TPoint point, const TRect& hotRect) const override;
  void Dismiss() override;
  // Shows the window at its position without activating it and makes it
  // the current fly-over.
  virtual void ShowNoActivate();
  // Sets the text, places the window beside Rect and shows it.
  virtual void ShowAt(const TRect& rect, const QString& text);

 protected:
  // The text's size wrapped to MaxWidth (or the owner's narrower frame) in
  // the window's font.
  TSize MeasureText() const;
  virtual void TextChanged();
  void paintEvent(QPaintEvent* event) override;

 private:
  std::int32_t WrapWidth() const;

  QString text_;
  QPointer<QWidget> owner_;
  // The widest text the owner's frame holds, as ShowAt found it; 0: no limit.
  std::int32_t frameWrapLimit_ = 0;
};

// A speech balloon standing above the point its tail points to.
class TFlyOverBalloon : public TFlyOverWindow {
 public:
  TFlyOverBalloon();

  QPoint TipPoint() const { return tip_; }
  // Moves the tail's point; nothing when unchanged.
  void SetTipPoint(QPoint point);
  const TBalloonShape& Shape() const { return shape_; }

 protected:
  void TextChanged() override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void Reshape();

  QPoint tip_;
  TBalloonShape shape_;
};

// What a tape pop-up shows: the adding tape's painter, laid out within a
// limit of pixels on the device the window paints on.
class IFlyOverContent {
 public:
  virtual ~IFlyOverContent() = default;
  // Lays the content out in Font within MaxWidth x MaxHeight on Device; returns
  // its last pixel column and row (the window is 3 pixels larger).
  virtual TSize Layout(const QFont& font, QPaintDevice& device, std::int32_t maxWidth, std::int32_t maxHeight) = 0;
  // Paints the content (abbreviated) on the window's background colour.
  virtual void Paint(QPainter& painter, const QColor& paperColor) = 0;
};

// A pop-up showing a field's adding tape through its content painter.
class TFlyOverTape : public TFlyOverWindow {
 public:
  explicit TFlyOverTape(std::unique_ptr<IFlyOverContent> content) : content_(std::move(content)) {}
  IFlyOverContent* Content() const { return content_.get(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::unique_ptr<IFlyOverContent> content_;
};

// Shows Window (a new tape pop-up) beside Rect: the content is laid out
// within 200 x 200 pixels and the window is 3 pixels larger.
void ShowTapeFlyOver(TFlyOverTape* window, const TRect& rect);

// A balloon in the colour Color (the text's) with the hint, its tail at
// Anchor (screen coordinates); it becomes the current fly-over.
TFlyOverBalloon* ShowBalloonFlyOver(TPoint anchor, const QString& hint, const QColor& color);
