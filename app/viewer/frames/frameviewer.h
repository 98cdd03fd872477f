// What frames ask of the page viewer that owns them: measuring, scales,
// colours, the page's objects, options, row counts of the return, frame
// building and the hover and paint-abort state. The page viewer implements
// it; tests use a small viewer of their own with fixed font metrics.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "app/viewer/frames/framegeometry.h"
#include "framework/pageformat/pagetypes.h"

class IChartDevice;
class IClientEvaluator;
class TBasicFrame;
class TBorderFrame;
class TChartData;
class THTMLData;
class THTMLObject;
struct THTMLPicture;

// Metrics of the font selected for measuring, in pixels (ascent without the
// external leading).
struct TTextMetrics {
  int32_t Ascent = 0;
  int32_t Descent = 0;
  int32_t InternalLeading = 0;
  int32_t ExternalLeading = 0;
  int32_t AverageCharWidth = 0;
};

struct TTextExtent {
  int32_t Width = 0;
  int32_t Height = 0;
};

// The one measuring interface of layout and hit testing: the real one uses
// the metrics of the device drawn on.
class ITextMeasure {
 public:
  virtual ~ITextMeasure() = default;
  // Selects a page font with extra style bits (bold, italic, underline,
  // strike-out). Raises "No document fonts." for a page font the page lacks.
  virtual void SelectFont(uint8_t fontIndex, uint16_t style) = 0;
  virtual TTextMetrics Metrics() const = 0;
  virtual TTextExtent Extent(std::string_view text) const = 0;
  // How many leading characters fit in room pixels, and their width.
  virtual int32_t CharsThatFit(std::string_view text, int32_t room, int32_t& width) const = 0;
};

// The viewer's options (a 32-bit set, option n being bit n).
enum TViewOption : uint32_t {
  voAutomaticOverride = 1u << 0,
  voAudibleOverride = 1u << 1,
  voPredictiveTyping = 1u << 2,
  voPredictiveTypingSort = 1u << 3,
  voFlyOverWindows = 1u << 4,
  voFixedDecimalEntry = 1u << 5,
  voAllowDittoKey = 1u << 6,
  voAllowDragAndDrop = 1u << 7,
  voActiveValidation = 1u << 8,
  voHighlightChanges = 1u << 9,
  voBracketNegative = 1u << 10,
  voRightButtonHighlighter = 1u << 11,
  voDoubleClickOpensLinks = 1u << 12,
  voShowCents = 1u << 13,
  voShowHyperTextLinks = 1u << 14,
  voShowLineDecimalSeparators = 1u << 15,
  voShowNegative = 1u << 16,
  voShowPageBreaks = 1u << 17,
  voShowPassiveAuditor = 1u << 18,
  voShowStatusIndicators = 1u << 19,
  voShowReviewMarks = 1u << 20,
  voShowZeroesInNilFields = 1u << 21,
  voShowZoomed = 1u << 22,
  voPrinter = 1u << 23,
  voValidateSin = 1u << 24,
  voPrintSingleSlip = 1u << 25,
  voAutoClearReviewMarks = 1u << 26,
  voInstantUpdate = 1u << 27,
  voShowCompilerDescriptions = 1u << 28,
  voAllowDisabledText = 1u << 29,
};

// What the page hands a data frame's expression besides the frame's own
// copy, row and page number.
struct TPageEvalState {
  int32_t PageCount = 1;        // printed pages laid out so far plus one
  int16_t RowOffset = -1;       // the root frame's row offset
  int32_t PrintPageNumber = 0;  // the page number the printer hands on
  int32_t RowNumberBase = 0;    // the print set's page count
  int32_t RowNumberOffset = 0;  // pages printed before in the print set
  int64_t PrintValue = 0;       // an amount (value x 10,000)
};

// The kind of frame a builder makes for a page object.
struct TFrameRequest {
  int32_t ObjectIndex = 0;
  int32_t Pass = 0;      // repetition pass
  int32_t FirstRow = 0;  // text frames and tables
  int32_t X = 0;         // field frames: the x the field starts at
};

class IFrameViewer {
 public:
  virtual ~IFrameViewer() = default;

  virtual ITextMeasure& Measure() = 0;
  virtual const THTMLData& Data() const = 0;
  // Page units to pixels; at least 1 for a positive value.
  virtual int32_t ScaleX(int32_t units) const = 0;
  virtual int32_t ScaleY(int32_t units) const = 0;
  // The colour of a page colour index on the device drawn on, kNoColor for
  // none; raises "Invalid Color Index".
  virtual int32_t GetColor(uint8_t index) const = 0;
  // The colour a frame's own colour entry resolves to on that device.
  virtual int32_t ResolveColor(const TColorEntry& entry) const = 0;
  virtual bool HasOption(TViewOption option) const = 0;
  virtual bool IsPrinting() const = 0;
  virtual bool IsReadOnly() const = 0;
  virtual bool PaintAborted() = 0;

  // Evaluated texts: captions' expressions, variable texts, loop counts,
  // condition bits.
  virtual std::string EvaluateText(const std::string& expression) = 0;
  virtual std::string VariableText(int32_t objectIndex) = 0;
  virtual std::string LoopCountText(int32_t objectIndex) = 0;
  virtual bool ConditionBit(int32_t objectIndex) const = 0;
  virtual void SetComputedText(int32_t objectIndex, const std::string& text) = 0;
  virtual void SetActiveLoopGroups(int32_t loopObjectIndex) = 0;
  virtual void ClearActiveLoopGroups() = 0;
  virtual void SetSectionTop(int32_t objectIndex, int32_t y) = 0;

  // Rows of the return: false when the page has no client.
  virtual bool HasClient() const = 0;
  virtual int32_t GetUsedRowCount(int16_t group) = 0;
  virtual int32_t GetRowCount(int16_t group) = 0;

  // The printable height when printing, else the page's own height, in pixels.
  virtual int32_t PageHeight() const = 0;
  virtual int32_t StatusIndicatorWidth() const = 0;
  // Ten average character widths of the page's widest font.
  virtual int32_t DefaultMinSlot() = 0;

  // Builds the frame of a page object below parent (not yet laid out).
  virtual std::unique_ptr<TBasicFrame> BuildFrame(const TFrameRequest& request, TBorderFrame* parent) = 0;

  // Mouse capture, row scrolling and the link menu of frames that take the
  // mouse; the control showing the page provides them, a page without one
  // (a printed page) does nothing.
  virtual TBasicFrame* GetCaptureFrame() const { return nullptr; }
  virtual void SetCaptureFrame(TBasicFrame*) {}
  // Scrolls the rows of a frame's scroll group; false when the viewer
  // declines (the focused entry cannot be left).
  virtual bool ScrollFrameRows(TBasicFrame&, int32_t) { return true; }
  // Repaints what is invalid at once (rows following a dragged thumb).
  virtual void UpdateNow() {}
  // Opens the link menu of a page object (keyFrame: the frame right-clicked
  // when it is a field frame, else null) at a point of the frame.
  virtual void PopupLinkMenu(const THTMLObject*, TBasicFrame*, TFramePoint) {}

  // Hover link, link highlighting and disabled fields.
  virtual const THTMLObject* HoverLink() const = 0;
  virtual TBasicFrame* HoverFrame() const = 0;
  virtual void SetHoverLink(const THTMLObject* object, TBasicFrame* frame) = 0;
  virtual int32_t HighlightFieldLink() const = 0;
  virtual bool IsLinkDisabled(int32_t linkIndex) const = 0;

  // Data, picture and chart frames.
  // A system text (page numbers and the like) for a printed page; empty
  // without a text provider.
  virtual std::string GetSystemText(int32_t pageNumber, int32_t kind, int32_t param) = 0;
  // The client's evaluator, or the form set's; null without either.
  virtual IClientEvaluator* Evaluator() const = 0;
  virtual TPageEvalState PageEvalState() const = 0;
  // The copy of the form shown.
  virtual int16_t GetSlip() const = 0;
  // The chart data the client's plug-in of that name gives for a copy; null
  // when the client has none.
  virtual std::unique_ptr<TChartData> CreateChartData(const std::string& provider, int16_t copy) = 0;
  // A device measuring with built-in font 8 on the device laid out for.
  virtual std::unique_ptr<IChartDevice> ChartMeasureDevice() = 0;
  virtual uint8_t ChartFillType() const = 0;
  // A page point on the screen; clamp keeps it within the control.
  virtual TFramePoint PageToScreen(TFramePoint point, bool clamp) = 0;
  // A picture's own size in pixels; empty when it cannot be shown.
  virtual TTextExtent PictureSize(const THTMLPicture& picture) = 0;

  virtual void ClearHighlighterMarks() = 0;
  // Invalidates a rectangle of page coordinates in the viewer control.
  virtual void InvalidatePageRect(const TFrameRect& rect) = 0;
};
