/*
 * Works out, sizes and places a text that is computed when the page is shown. Layout takes the
 * size from the page object and turns to font metrics when no height comes out of it. LoadData
 * gets the current text from WorkOutText and invalidates the frame only when it differs from the
 * one kept. The frame's row and copy feed the expression, so ScrollRows reloads at once, whereas
 * SetRowOffset and SetSlip only store their value and the text stays old until the next LoadData.
 */
#include "app/viewer/frames/dataframe.h"

#include <algorithm>

#include "app/viewer/frames/framepainter.h"
#include "framework/eval/clientevaluatorbase.h"
#include "framework/evalcontext.h"
#include "framework/pageformat/pageframes.h"

TTextExtent ContentSize(TBorderFrame& frame, int32_t width, int32_t height) {
  // The qualified call picks the base layout. A virtual call would enter TDataFrame::Layout, which
  // calls this function, and never end.
  frame.TBorderFrame::Layout(0, 0);
  const THTMLFrame* object = frame.FrameObject();
  if (width == 0 && object) width = frame.GetContentWidth(0);
  if (height == 0 && object) height = std::max(0, frame.Viewer->ScaleY(object->ContentHeight));
  return {width, height};
}

void PlaceContent(TBorderFrame& frame, int32_t width, int32_t height) {
  const int32_t left = frame.GetInset(TBorderFrame::kLeft), top = frame.GetInset(TBorderFrame::kTop);
  frame.Bounds = {0, 0, width + left + frame.GetInset(TBorderFrame::kRight),
                  height + top + frame.GetInset(TBorderFrame::kBottom)};
  frame.ClientRect = {left, top, left + width, top + height};
}

const THTMLDataFrame* TDataFrame::DataObject() const { return dynamic_cast<const THTMLDataFrame*>(PageObject); }

bool TDataFrame::HasSystemText() const {
  const THTMLDataFrame* object = DataObject();
  return object && object->SystemText != 0;
}

TTextMetrics TDataFrame::AttrMetrics() {
  const THTMLDataFrame* object = DataObject();
  ITextMeasure& measure = Viewer->Measure();
  // SelectFont must come before Metrics, which reads the font selected last. Only the low four
  // bits of the style are passed on.
  measure.SelectFont(object ? object->Attr.Font : 0, object ? object->Attr.Style & 0x0F : 0);
  return measure.Metrics();
}

int32_t TDataFrame::GetDescent() { return AttrMetrics().Descent; }

void TDataFrame::Layout(int32_t width, int32_t height) {
  if (HasSystemText() && !Viewer->HasOption(voPrinter)) {
    Bounds = ClientRect = {};
    return;
  }
  TTextExtent size = ContentSize(*this, width, height);
  // DataValue serves as a number of text lines: 3 lines with ascent 10 and descent 4 give 42, and
  // a DataValue of 0 still gives one line.
  if (size.Height == 0) {
    const THTMLDataFrame* object = DataObject();
    const TTextMetrics m = AttrMetrics();
    size.Height = std::max<int32_t>(object ? object->DataValue : 0, 1) * (m.Ascent + m.Descent);
  }
  PlaceContent(*this, size.Width, size.Height);
}

// The context carries the page values by meaning: this frame's page and the
// page count of the form, then the page within the print set and the set's
// page count, and the print value.
std::string TDataFrame::WorkOutText() {
  const THTMLDataFrame* object = DataObject();
  if (!object) return {};
  if (object->SystemText != 0) return Viewer->GetSystemText(PageNumber, object->SystemText, object->SystemParam);
  IClientEvaluator* evaluator = Viewer->Evaluator();
  if (!evaluator) return {};
  const TPageEvalState state = Viewer->PageEvalState();
  TEvalContext context;
  InitEvalContext(context);
  context.CopyOverride = Slip;
  context.RowOverride = state.RowOffset;
  context.Client.PageNumber = PageNumber;
  context.Client.PageCount = state.PageCount;
  // With a RowNumberOffset of 4, page 2 of this form is page 6 of the print set.
  context.Client.RequestedPage = state.RowNumberOffset + PageNumber;
  context.Client.RequestedPageCount = state.RowNumberBase;
  context.Client.IRMark = state.PrintValue;
  evaluator->SetPrinting(Viewer->IsPrinting());
  evaluator->SetSlipCopy(state.PrintPageNumber);
  evaluator->SetSlipOffset(Row);
  return evaluator->EvaluateText(object->Expression, &context);
}

void TDataFrame::LoadData() {
  std::string text = WorkOutText();
  if (text == Text) return;
  Text = std::move(text);
  InvalidateFrame();
}

// The group is not looked at, so a scroll of whichever group reaches this frame moves its row.
void TDataFrame::ScrollRows(int16_t, int32_t delta) {
  Row = static_cast<int16_t>(Row + delta);
  LoadData();
}

void TDataFrame::SetRowOffset(int32_t value, bool relative) {
  Row = static_cast<int16_t>(relative ? Row + value : value);
}

void TDataFrame::Paint(IFramePainter& painter, const TFrameRect& rect) { painter.PaintDataFrame(*this, rect); }

std::unique_ptr<TBasicFrame> BuildDataFrame(IFrameViewer& viewer, const TFrameRequest& request, TBorderFrame* parent) {
  auto frame = std::make_unique<TDataFrame>(&viewer, request.Pass, request.ObjectIndex, parent);
  frame->CopyGeometry();
  // The copy is in place before the first LoadData; Text stays empty until then.
  frame->Slip = viewer.GetSlip();
  return frame;
}
