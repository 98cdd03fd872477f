// The data frame: a text worked out at display time, either the value of an
// expression over the return's data or a system text (a page number and the
// like) that the page printer provides for each printed page.
#pragma once

#include <cstdint>
#include <string>

#include "app/viewer/frames/frame.h"

class THTMLDataFrame;

class TDataFrame : public TBorderFrame {
 public:
  using TBorderFrame::TBorderFrame;

  std::string Text;
  int16_t Slip = 0;  // the copy handed to the expression
  int16_t Row = 0;   // the row handed to the expression; moves with row scrolling

  const THTMLDataFrame* DataObject() const;
  bool HasSystemText() const;
  // The text as it stands now: the system text of the frame's page, or the
  // expression's value ('' without an evaluator). Evaluator errors pass.
  std::string WorkOutText();

  void ScrollRows(int16_t group, int32_t delta) override;
  void LoadData() override;
  int32_t GetDescent() override;
  void Paint(IFramePainter& painter, const TFrameRect& rect) override;
  // A system text takes no room unless printing.
  void Layout(int32_t width, int32_t height) override;
  void SetSlip(int16_t slip) override { Slip = slip; }
  void SetRowOffset(int32_t value, bool relative) override;

 private:
  // Selects the font of the object's attributes for measuring.
  TTextMetrics AttrMetrics();
};

// The content size of a data or chart frame: a width of 0 takes the
// object's own outer width less the insets (or its content width when no
// outer width is given), a height of 0 its content height. Measures the
// caption first.
TTextExtent ContentSize(TBorderFrame& frame, int32_t width, int32_t height);
// Sets Bounds (0, 0, content plus insets) and ClientRect (inside the insets).
void PlaceContent(TBorderFrame& frame, int32_t width, int32_t height);

// Builds the data frame of a page object with the viewer's copy.
std::unique_ptr<TBasicFrame> BuildDataFrame(IFrameViewer& viewer, const TFrameRequest& request, TBorderFrame* parent);
