// TRSIRender: lays a schedule page (TRSIFormData) out into printed pages by
// its layout byte (schedule, listing or table) and draws the laid-out
// elements on any QPainter device: the viewer's screen, a printer or a PDF.
//
// Positions of the layouts and the drawing are design units, converted to
// device units by ScaleX and ScaleY (numerator over denominator, integer
// division; a positive value never scales to 0). The print list holds
// document coordinates in device units; pages follow each other every
// PageHeight units.
#pragma once

#include <QRect>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/print/schedule/qt/rsifonts.h"

// A schedule page is 2000 design units (200 mm) wide.
inline constexpr std::int32_t kPageWidthUnits = 2000;
#include "app/print/schedule/qt/rsiprintlist.h"
#include "app/print/schedule/rsiformdata.h"
#include "framework/eval/mask.h"

// Design units between the lines of a wrapped text: the schedule layout
// makes room for them and the drawing steps by them.
inline constexpr std::int32_t kRSIWrapLineGap = 25;

class IKBClient;
class QPainter;
class QPaintDevice;
class TFormInformationAbstract;
class TRSIValues;

// The view options the renderer starts with (the viewer's voBracketNegative
// and voShowPageBreaks).
std::uint32_t RSIDefaultViewOptions();

class TRSIRender {
 public:
  TRSIRender();
  ~TRSIRender();
  TRSIRender(const TRSIRender&) = delete;
  TRSIRender& operator=(const TRSIRender&) = delete;

  void SetClient(IKBClient* client) { client_ = client; }
  IKBClient* Client() const { return client_; }
  void SetFormInfo(TFormInformationAbstract* info) { formInfo_ = info; }
  TFormInformationAbstract* FormInfo() const { return formInfo_; }
  void SetSlip(std::int16_t slip) { slip_ = slip; }
  std::int16_t Slip() const { return slip_; }
  // Not copied: the map stays the caller's.
  void SetMaskCharMap(const MaskCharMap* map) { maskCharMap_ = map; }
  // Zero-separated: the text for 0, then the text for 1.
  void SetBooleanCaptions(std::string captions) { booleanCaptions_ = std::move(captions); }
  void SetViewOptions(std::uint32_t options) { viewOptions_ = options; }
  std::uint32_t ViewOptions() const { return viewOptions_; }
  void SetPrinting(bool printing) { printing_ = printing; }
  bool Printing() const { return printing_; }
  void SetPageHeight(std::int32_t height) { pageHeight_ = height; }
  std::int32_t PageHeight() const { return pageHeight_; }
  void SetFontResolution(std::int32_t resolution) { fontResolution_ = resolution; }
  std::int32_t FontResolution() const { return fontResolution_; }
  // Answers True when the watermark is to be left off (an aborted job).
  void SetWatermarkCallback(std::function<bool()> callback) { watermarkCallback_ = std::move(callback); }
  bool SkipWatermark() const { return watermarkCallback_ && watermarkCallback_(); }

  // Takes the page; null leaves the renderer without one (blank pages).
  void SetFormData(std::unique_ptr<TRSIFormData> data) { formData_ = std::move(data); }
  const TRSIFormData* FormData() const { return formData_.get(); }

  // A scale changes only when it differs and both parts are positive.
  void SetScaleX(std::int32_t numerator, std::int32_t denominator);
  void SetScaleY(std::int32_t numerator, std::int32_t denominator);
  void SetScaleXNum(std::int32_t numerator) { SetScaleX(numerator, scaleX_.Denominator); }
  void SetScaleYNum(std::int32_t numerator) { SetScaleY(numerator, scaleY_.Denominator); }
  std::int32_t ScaleX(std::int32_t units) const { return scaleX_.Apply(units); }
  std::int32_t ScaleY(std::int32_t units) const { return scaleY_.Apply(units); }

  THTMLFont& GetFont(int index) { return fonts_.Get(index); }
  const TRSIFonts& Fonts() const { return fonts_; }

  // Scales and measures the fonts on Canvas and lays the whole page out
  // anew. A condition whose expression fails raises the evaluator's error.
  void Build(QPaintDevice* canvas);
  // Draws every element whose rectangle meets Rect (document coordinates).
  void Paint(QPainter& painter, const QRect& rect);
  // Moves every element so that document y = Y becomes 0, keeping device
  // coordinates within 16 bits on long documents.
  void ShiftOrigin(std::int32_t y);

  std::int32_t PageWidth() const { return pageWidth_; }
  std::int32_t PageCount() const { return pageCount_; }
  std::int32_t DocumentHeight() const { return documentHeight_; }
  std::int32_t OriginShift() const { return originShift_; }
  const TRSIPrintList& PrintList() const { return printList_; }

  // The texts the drawing prints. A schedule value's text; empty draws
  // the blank underline.
  std::string ScheduleValueText(const TRSIPrintElement& element) const;
  // A schedule page footer: the module's federal text, the page number and
  // the page count.
  std::string FooterText(const TRSIPrintElement& footer) const;
  // The four lines of a listing page header.
  std::array<std::string, 4> ListingHeaderLines(const TRSIPrintElement& header) const;

 private:
  struct TScale {
    std::int32_t Numerator = 1;
    std::int32_t Denominator = 1;
    std::int32_t Apply(std::int32_t units) const;
  };

  // Layout state: the schedule's columns and flags; the listing and table
  // layouts keep their one position in column 0.
  static constexpr int kMaxColumns = 3;
  struct TScheduleState {
    std::array<std::int32_t, kMaxColumns> Position{};
    int ColumnCount = kMaxColumns;
    int Column = 0;
    std::int32_t Left = 0;
    std::int32_t Right = 0;
    std::uint16_t Digits = 3;
    bool Condition = true;
    bool AfterBreak = false;
    bool HasContent = false;
  };

  std::int32_t LanguageId() const;
  std::int32_t PageBottom() const { return total_ + pageHeight_; }

  // rsischedule.cpp
  void LayoutSchedule(const TRSIValues& values);
  void ScheduleNewPage();
  void ScheduleSelectColumn(int column);
  void ScheduleMoveDown(std::int32_t units);
  void ScheduleNextColumn();
  void ScheduleBreakIfFull();
  std::size_t ScheduleFieldGroup(const TRSIValues& values, std::size_t first);
  TRSIPrintElement ScheduleValue(const TRSIValues& values, const TRSIElement& element, TQReference ref);
  void ScheduleTextLine(const TRSIValues& values, const TRSIElement& element);
  void ScheduleSeparator();
  void ScheduleBox(const TRSIElement& element);
  void ScheduleLabel(const TRSIElement& element);
  void ScheduleEmbeddedPage(const TRSIValues& values, const TRSIElement& element);  // rsiembedded.cpp
  std::int32_t ScheduleWrappedHeight(const std::string& text);

  // A new page of the listing or table layout: its header element of Kind,
  // Height design units high, numbered; the position goes below it.
  void AddNumberedPageHeader(std::uint8_t kind, std::int32_t height);

  // rsilisting.cpp
  void LayoutListing(const TRSIValues& values);
  void ListingNewPage();
  void ListingFieldLine(const TRSIValues& values, const TRSIElement& element);
  void ListingPlace(TRSIPrintElement element, bool pageTest);

  // rsitable.cpp
  void LayoutTable(const TRSIValues& values);
  void TableNewPage();
  void FitTableBlock();
  void AddSliceElement(TRSIPrintElement element);
  void TableSliceHeader(const TRSIElement& block, int first, int last, int rows);
  void TableLine(const TRSIValues& values, const TRSIElement& line, int first, int last, int rows);
  std::int32_t TableCellHeight(int font, const std::string& text, std::int32_t width);

  // rsipaint.cpp
  void PaintElement(QPainter& painter, const TRSIPrintElement& element, const QRect& rect);
  void PaintEmbeddedPage(QPainter& painter, const TRSIPrintElement& element, const QRect& rect);
  void PaintScheduleValue(QPainter& painter, const TRSIPrintElement& element);
  void PaintScheduleHeader(QPainter& painter, const TRSIPrintElement& element);
  void PaintScheduleFooter(QPainter& painter, const TRSIPrintElement& element);
  void PaintBox(QPainter& painter, const TRSIPrintElement& element);
  void PaintListingLine(QPainter& painter, const TRSIPrintElement& element);
  void PaintListingHeader(QPainter& painter, const TRSIPrintElement& element);
  void PaintTableHeader(QPainter& painter, const TRSIPrintElement& element);
  void PaintWrapped(QPainter& painter, const TRSIPrintElement& element, int font, bool elide);
  void DrawText(QPainter& painter, int font, std::int32_t x, std::int32_t baseline, const std::string& text,
                std::uint16_t style = 0);
  void DrawRight(QPainter& painter, int font, std::int32_t right, std::int32_t baseline, const std::string& text,
                 std::uint16_t style = 0);
  void DrawCentred(QPainter& painter, int font, std::int32_t left, std::int32_t right, std::int32_t baseline,
                   const std::string& text);

  IKBClient* client_ = nullptr;
  TFormInformationAbstract* formInfo_ = nullptr;
  std::int16_t slip_ = 0;
  const MaskCharMap* maskCharMap_ = nullptr;
  std::string booleanCaptions_;
  std::uint32_t viewOptions_;
  bool printing_ = false;
  std::unique_ptr<TRSIFormData> formData_;
  TRSIPrintList printList_;
  TRSIFonts fonts_;
  TScale scaleX_;
  TScale scaleY_;
  std::int32_t fontResolution_ = 0;
  std::int32_t pageWidth_ = 0;
  std::int32_t pageHeight_ = 0;
  std::int32_t pageCount_ = 0;
  std::int32_t total_ = 0;
  std::int32_t documentHeight_ = 0;
  std::int32_t originShift_ = 0;
  std::function<bool()> watermarkCallback_;
  QPaintDevice* canvas_ = nullptr;

  // Layout state.
  TScheduleState schedule_;
  std::uint8_t copyMode_ = 0;  // schedule: 0 unset, 1 single copy, 2 copies
  std::int32_t listingPageGroup_ = 0;
  std::vector<TRSIPrintElement*> sliceElements_;  // table: made since the slice began
  std::int32_t sliceTop_ = 0;
};
