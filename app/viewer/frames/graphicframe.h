// The picture frame: one of the page object's pictures, with its hover
// picture while the mouse rests on a picture that carries links.
#pragma once

#include <cstdint>

#include "app/viewer/frames/frame.h"

class THTMLGraphic;
struct THTMLPicture;

class TGraphicFrame : public TBorderFrame {
 public:
  using TBorderFrame::TBorderFrame;

  const THTMLPicture* Picture = nullptr;  // one of the object's pictures, not owned

  const THTMLGraphic* GraphicObject() const;
  // The picture to draw now: the hover picture when this is the viewer's
  // hover frame and the object has one, else Picture.
  const THTMLPicture* PictureToShow() const;
  // ClientRect cut at the parent's content edges.
  TFrameRect Target() const;

  TObjectHit ObjectAt(TFramePoint point) override;
  void Paint(IFramePainter& painter, const TFrameRect& rect) override;
  // A width or height of 0 shows the picture at its own size.
  void Layout(int32_t width, int32_t height) override;
};

// The picture the frame of an object shows: the print picture when printing
// in a print colour mode other than 0 and the object has one, else its
// first picture; null when that is missing or empty.
const THTMLPicture* ChoosePicture(const THTMLGraphic& object, bool printing, uint8_t printColorMode);

std::unique_ptr<TBasicFrame> BuildGraphicFrame(IFrameViewer& viewer, const TFrameRequest& request, TBorderFrame* parent,
                                               uint8_t printColorMode);
