/*
 * Chooses, sizes and clips the picture that a graphic page object shows. Building copies the box
 * geometry and sets Picture from the printing state and colour mode; layout then settles a content
 * size from the offer, the object or that picture. The hover picture is looked up at each call and
 * plays no part in layout, so hovering leaves the frame's size alone.
 */
#include "app/viewer/frames/graphicframe.h"

#include <algorithm>

#include "app/viewer/frames/dataframe.h"
#include "app/viewer/frames/framepainter.h"
#include "framework/pageformat/pageframes.h"

namespace {

// A slot holding an empty picture counts as missing, so callers fall back just as for null.
const THTMLPicture* Loaded(const THTMLGraphic& object, int position) {
  const THTMLPicture* picture = object.Pictures[position].get();
  return picture && !picture->Empty() ? picture : nullptr;
}

}  // namespace

const THTMLPicture* ChoosePicture(const THTMLGraphic& object, bool printing, uint8_t printColorMode) {
  if (printing && printColorMode != 0)
    if (const THTMLPicture* print = Loaded(object, THTMLGraphic::kPrintPicture)) return print;
  return Loaded(object, THTMLGraphic::kPicture);
}

const THTMLGraphic* TGraphicFrame::GraphicObject() const { return dynamic_cast<const THTMLGraphic*>(PageObject); }

const THTMLPicture* TGraphicFrame::PictureToShow() const {
  const THTMLGraphic* object = GraphicObject();
  if (object && Viewer->HoverFrame() == this)
    if (const THTMLPicture* hover = Loaded(*object, THTMLGraphic::kHoverPicture)) return hover;
  return Picture;
}

TFrameRect TGraphicFrame::Target() const {
  TFrameRect target = ClientRect;
  if (Parent) {
    // ClientRect is measured from the parent's content origin, so the limits are the parent's
    // width and height, not its Right and Bottom; Left and Top stay uncut.
    target.Right = std::min(target.Right, Parent->ClientRect.Width());
    target.Bottom = std::min(target.Bottom, Parent->ClientRect.Height());
  }
  return target;
}

TObjectHit TGraphicFrame::ObjectAt(TFramePoint) { return {PageObject, 0, Index}; }

void TGraphicFrame::Paint(IFramePainter& painter, const TFrameRect& rect) { painter.PaintGraphicFrame(*this, rect); }

void TGraphicFrame::Layout(int32_t width, int32_t height) {
  const THTMLFrame* object = FrameObject();
  if (width == 0 && object) width = std::max(0, Viewer->ScaleX(object->ContentWidth));
  if (height == 0 && object) height = std::max(0, Viewer->ScaleY(object->ContentHeight));
  TBorderFrame::Layout(0, 0);
  // A picture that cannot be shown (no size) counts as none.
  if ((width <= 0 || height <= 0) && Picture) {
    // One side still at 0 replaces both: an offer of 200 by 0, with no content height and a 64 by
    // 48 picture, becomes 64 by 48.
    const TTextExtent size = Viewer->PictureSize(*Picture);
    if (size.Width > 0 && size.Height > 0) width = size.Width, height = size.Height;
  }
  PlaceContent(*this, width, height);
}

std::unique_ptr<TBasicFrame> BuildGraphicFrame(IFrameViewer& viewer, const TFrameRequest& request, TBorderFrame* parent,
                                               uint8_t printColorMode) {
  auto frame = std::make_unique<TGraphicFrame>(&viewer, request.Pass, request.ObjectIndex, parent);
  frame->CopyGeometry();
  if (const THTMLGraphic* object = frame->GraphicObject())
    frame->Picture = ChoosePicture(*object, viewer.IsPrinting(), printColorMode);
  return frame;
}
