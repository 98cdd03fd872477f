// Painting of the frame tree is done by a painter of the drawing device
// (the Qt part); each frame class hands itself to its own operation.
#pragma once

#include "app/viewer/frames/framegeometry.h"

class TBasicFieldFrame;
class TBorderFrame;
class TDataFrame;
class TGraphFrame;
class TGraphicFrame;
class TTableFrame;
class TTextFrame;

class IFramePainter {
 public:
  virtual ~IFramePainter() = default;
  // Rect in the frame's parent's content coordinates.
  virtual void PaintBorderFrame(TBorderFrame& frame, const TFrameRect& rect) = 0;
  virtual void PaintTextFrame(TTextFrame& frame, const TFrameRect& rect) = 0;
  virtual void PaintTableFrame(TTableFrame& frame, const TFrameRect& rect) = 0;
  virtual void PaintDataFrame(TDataFrame& frame, const TFrameRect& rect) = 0;
  virtual void PaintGraphicFrame(TGraphicFrame& frame, const TFrameRect& rect) = 0;
  virtual void PaintGraphFrame(TGraphFrame& frame, const TFrameRect& rect) = 0;
  // Field frames (entry, check and slider); a painter without them skips them.
  virtual void PaintFieldFrame(TBasicFieldFrame&, const TFrameRect&) {}
};
