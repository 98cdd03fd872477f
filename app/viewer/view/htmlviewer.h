// THTMLViewer: the root frame of one displayed or printed page. It binds a
// page to a client (or to a form set alone), keeps the fonts and scales
// that turn page units into pixels on the device drawn on, builds the
// child frames the text layout asks for, and works out the page's
// conditions, text variables, loops and table row counts against the
// client. Values reach it only through IKBClient, ISingleGroup and
// IClientEvaluator. The browser control, the page printer or a
// substitute-page view owns it.
#pragma once

#include <QFont>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/viewer/frames/fieldviewer.h"
#include "app/viewer/frames/frameviewer.h"
#include "app/viewer/frames/textframe.h"
#include "app/viewer/view/devicefonts.h"
#include "app/viewer/view/unmeasuredtext.h"
#include "framework/amount.h"
#include "framework/evalcontext.h"
#include "framework/pageformat/pagedata.h"
#include "framework/sparsestrings.h"

class QPaintDevice;
class TFieldPlugIn;
class TFormInformationAbstract;
class THTMLLoop;

// The viewer's settings its owner chooses (the browser, the printer).
struct TViewerSettings {
  uint32_t ViewOptions = voShowCents | voShowPageBreaks;
  char DecimalSeparator = '.';
  char ThousandSeparator = ',';
  std::string BooleanCaptions = std::string("No") + '\0' + "Yes" + '\0';
  int32_t Zoom = 100;            // pixels per 240 page units on screen
  int32_t WhiteBorder = 0;       // inset of the page on all four sides
  int32_t PageHeightPixels = 0;  // one printed page; 0: the page's own height
  bool Printing = false;
  uint8_t PrintColorMode = 0;
  Amount PrintValue = 0;
  int32_t PrintPageNumber = 0;
  int32_t RowNumberBase = 0;    // the print set's page count, for data frames
  int32_t RowNumberOffset = 0;  // pages printed before in the print set
  uint8_t ChartFillType = 0;    // black and white; the browser chooses colour
  uint16_t LanguageID = 0;
  const MaskCharMap* MaskChars = nullptr;
  bool DialogMode = false;
  THTMLCapitalizationMode Capitalization = cmNormal;
  TFieldCodeOption CodeOption = fcoNone;
  int32_t HighlightLink = -1;
  int32_t ReviewTool = 0;
  bool CaptionFill = true;
  int32_t StatusWidth = 0;       // the status column's width in pixels
  uint8_t FormFlags = 0;         // bit 1: the form's secondary language
  TBrowserColors BrowserColors;  // what the page's browser colour values stand for
};

// The system texts of data frames: (page number, kind, text, language, parameter).
using TSystemTextProvider = std::function<void(int32_t, int32_t, std::string&, uint16_t, int32_t)>;

class THTMLViewer : public IFrameViewer, public IFieldViewer, public TTextFrame {
 public:
  using TBuilder = std::function<std::unique_ptr<TBasicFrame>(THTMLViewer&, const TFrameRequest&, TBorderFrame*)>;

  THTMLViewer();
  ~THTMLViewer() override;

  TViewerSettings Settings;
  int16_t FormNumber = -1;
  int32_t LaidOutWidth = 0;
  int32_t PageOrigin = 0;
  int32_t CheckSize = 21;
  TSystemTextProvider TextProvider;
  std::function<bool()> CancelQuery;
  std::function<void(const TFrameRect&)> OnInvalidate;
  // The control's part in row scrolling and link menus: a check asked
  // before rows scroll (false declines), an immediate repaint, the menu.
  std::function<bool()> CanScrollRows;
  std::function<void()> OnUpdateNow;
  std::function<void(const THTMLObject*, TBasicFrame*, TFramePoint)> OnLinkMenu;
  // Told when a write was refused because the form is locked (the browser
  // warns the user).
  std::function<void()> OnWriteLocked;
  // A page point on the screen (the owner control's conversion); the page
  // point itself without one.
  std::function<TFramePoint(TFramePoint, bool)> OnPageToScreen;
  // The chart data of a client's chart plug-in (provider, copy); without
  // it chart frames show their box and caption alone.
  std::function<std::unique_ptr<TChartData>(IKBClient&, const std::string&, int16_t)> ChartDataSource;
  // The page's field frames in layout order, refilled after every layout.
  std::vector<TBasicFrame*> CursorMatrix;
  TBasicFrame* FocusedFrame = nullptr;
  TBasicFrame* CaptureFrame = nullptr;

  // Binding. SetData answers Reevaluate's first answer.
  bool SetData(THTMLData* data);
  void SetClient(IKBClient* client);
  void SetFormSet(IKBFormSet* formSet);
  void SetFormNumber(int16_t form);
  void SetSlip(int16_t slip) override;
  void SetBareGroup(ISingleGroup* group) { bareGroup_ = group; }
  THTMLData* Page() const { return data_; }
  // The page's plug-in object of the client; null when none.
  TFieldPlugIn* PagePlugIn() const { return pagePlugIn_; }
  bool Locked() const { return locked_; }
  // Reads again from the client whether the form is locked (it may have
  // been locked since the client and copy were set), then answers Locked.
  bool ReadLocked();

  // Scales: ignored for a value of 0 or less and when unchanged; any
  // change throws the frame tree away for the next layout.
  void SetScaleX(int32_t pixels, int32_t units);
  void SetScaleY(int32_t pixels, int32_t units);
  void SetZoomX(int32_t pixels) { SetScaleX(pixels, scaleXUnits_); }
  void SetZoomY(int32_t pixels) { SetScaleY(pixels, scaleYUnits_); }
  int32_t ScaleXPixels() const { return scaleXPixels_; }
  int32_t ScaleYPixels() const { return scaleYPixels_; }
  void ScaleRect(const std::array<int16_t, 4>& sides, std::array<int16_t, 4>& scaled) const;

  // Lays the page out for a width on the device drawn on (fonts are made
  // and measured there); nothing when the width is the last one.
  void LayoutForWidth(QPaintDevice* device, int32_t width);
  // Lays the page out as LayoutForWidth does but with text measured without
  // fonts (TUnmeasuredText), hands the laid-out viewer to Read and clears
  // the page: what a layout builds (its frames, their order and data),
  // without loading a font. The frames' places are not those of the page.
  void ReadLayoutWithoutFonts(QPaintDevice* device, int32_t width, const std::function<void(THTMLViewer&)>& read);
  // Moves the page breaks and the child frames so that y is the top.
  void SetPageOrigin(int32_t y);
  // Works out conditions, variables, loops and tables; true when anything changed.
  bool Reevaluate();

  THTMLFont& GetFont(uint8_t index) const { return fonts_.GetFont(index); }
  QFont MakeFont(uint8_t index, uint16_t style) const { return fonts_.MakeFont(index, style); }
  TFormInformationAbstract* GetFormInfo();
  // Forgets the cached form definition; the next request reads it again.
  void DropFormInfo() { formInfo_ = nullptr; }
  std::string GetFormCaption(int32_t style);
  std::string GetSystemText(int32_t pageNumber, int32_t kind, int32_t param) override;
  int32_t GetPageNumber() const { return static_cast<int32_t>(PageBreaks.size()) + 1; }
  int32_t SectionAt(int32_t y) const;
  // The page's sections of the last layout: (section object, y).
  const std::vector<std::pair<int32_t, int32_t>>& Sections() const { return sections_; }
  // The focused field's code text (kind 1: its alias); empty without a
  // focused field or when asking it fails.
  std::string GetFieldText(int32_t kind) override;
  // Scrolls the rows of a frame's scroll group; a focused field of that
  // group moves with its row and is found again in the rebuilt rows.
  // False when CanScrollRows declines.
  bool ScrollFrameRows(TBasicFrame& frame, int32_t delta) override;
  // The builder of a page object class; the viewer has those of text
  // frames, tables and fields, and its owner adds the others.
  void SetBuilder(uint8_t classByte, TBuilder builder) { builders_[classByte] = std::move(builder); }

  // Builders the text layout reaches through BuildFrame.
  std::unique_ptr<TBasicFrame> BuildTextFrame(const TFrameRequest& request, TBorderFrame* parent);
  std::unique_ptr<TBasicFrame> BuildTableFrame(const TFrameRequest& request, TBorderFrame* parent);
  std::unique_ptr<TBasicFrame> BuildFieldFrame(const TFrameRequest& request, TBorderFrame* parent);
  std::unique_ptr<TBasicFrame> BuildScrollBarFrame(const TFrameRequest& request, TBorderFrame* parent);

  // IFrameViewer.
  ITextMeasure& Measure() override { return withoutFonts_ ? static_cast<ITextMeasure&>(unmeasured_) : measure_; }
  const THTMLData& Data() const override;
  int32_t ScaleX(int32_t units) const override;
  int32_t ScaleY(int32_t units) const override;
  int32_t GetColor(uint8_t index) const override;
  int32_t ResolveColor(const TColorEntry& entry) const override;
  bool HasOption(TViewOption option) const override { return (Settings.ViewOptions & option) != 0; }
  bool IsPrinting() const override { return Settings.Printing; }
  bool IsReadOnly() const override;
  bool PaintAborted() override { return CancelQuery && CancelQuery(); }
  std::string EvaluateText(const std::string& expression) override;
  std::string VariableText(int32_t objectIndex) override { return variableTexts_.GetString(objectIndex); }
  std::string LoopCountText(int32_t objectIndex) override { return variableTexts_.GetString(objectIndex); }
  bool ConditionBit(int32_t objectIndex) const override;
  void SetComputedText(int32_t objectIndex, const std::string& text) override;
  void SetActiveLoopGroups(int32_t loopObjectIndex) override;
  void ClearActiveLoopGroups() override { loopGroups_.clear(); }
  void SetSectionTop(int32_t objectIndex, int32_t y) override;
  bool HasClient() const override { return client_ != nullptr; }
  int32_t GetUsedRowCount(int16_t group) override;
  int32_t GetRowCount(int16_t group) override;
  int32_t PageHeight() const override;
  int32_t StatusIndicatorWidth() const override { return Settings.StatusWidth; }
  int32_t DefaultMinSlot() override { return withoutFonts_ ? TUnmeasuredText::kMinSlot : fonts_.DefaultMinSlot(); }
  std::unique_ptr<TBasicFrame> BuildFrame(const TFrameRequest& request, TBorderFrame* parent) override;
  TBasicFrame* GetCaptureFrame() const override { return CaptureFrame; }
  void SetCaptureFrame(TBasicFrame* frame) override { CaptureFrame = frame; }
  void UpdateNow() override {
    if (OnUpdateNow) OnUpdateNow();
  }
  void PopupLinkMenu(const THTMLObject* object, TBasicFrame* keyFrame, TFramePoint point) override {
    if (OnLinkMenu) OnLinkMenu(object, keyFrame, point);
  }
  const THTMLObject* HoverLink() const override { return hoverLink_; }
  TBasicFrame* HoverFrame() const override { return hoverFrame_; }
  void SetHoverLink(const THTMLObject* object, TBasicFrame* frame) override;
  int32_t HighlightFieldLink() const override { return Settings.HighlightLink; }
  bool IsLinkDisabled(int32_t) const override { return false; }
  void ClearHighlighterMarks() override {}
  void InvalidatePageRect(const TFrameRect& rect) override;
  int16_t GetSlip() const override { return slip_; }
  TPageEvalState PageEvalState() const override;
  std::unique_ptr<TChartData> CreateChartData(const std::string& provider, int16_t copy) override;
  std::unique_ptr<IChartDevice> ChartMeasureDevice() override;
  uint8_t ChartFillType() const override { return Settings.ChartFillType; }
  TFramePoint PageToScreen(TFramePoint point, bool clamp) override;
  TTextExtent PictureSize(const THTMLPicture& picture) override;

  // IFieldViewer.
  IKBClient* Client() const override { return client_; }
  IClientEvaluator* Evaluator() const override { return evaluator_; }
  IKBFormSet* FormSet() const override { return formSet_; }
  ISingleGroup* BareGroup() const override { return bareGroup_; }
  int16_t Slip() const override { return slip_; }
  TFieldCodeOption FieldCodeOption() const override { return Settings.CodeOption; }
  THTMLCapitalizationMode CapitalizationMode() const override { return Settings.Capitalization; }
  char DecimalSeparator() const override { return Settings.DecimalSeparator; }
  char ThousandSeparator() const override { return Settings.ThousandSeparator; }
  std::string YesNoText(bool yes) const override;
  const MaskCharMap* MaskChars() const override { return Settings.MaskChars; }
  bool CaptionFill() const override { return Settings.CaptionFill; }
  int32_t ReviewMarkTool() const override { return Settings.ReviewTool; }
  std::string FieldDescription(const TQReference& ref) override;
  bool HasFrameState(int32_t index) const override;
  bool FrameState(int32_t index) const override;
  void SetFrameState(int32_t index, bool disabled) override;

  // TBasicFrame.
  bool IsDisabled() const override { return false; }
  // The review-mark tool's cursor (7 to 10) while one is chosen, else the
  // frame under the point decides.
  int32_t GetCursor(uint32_t shift, TFramePoint point) override;
  void Clear() override;

 private:
  void RefreshLocked();
  void EvaluateObject(int32_t& i, TEvalContext& context, bool& changed);
  bool StoreCount(int32_t index, int32_t count);
  int32_t LoopCount(const THTMLLoop& loop);
  // The row a field of a repeated loop body shows.
  int16_t RepeatedRow(const TQReference& ref, int32_t frameIndex) const;

  THTMLData* data_ = nullptr;
  IKBClient* client_ = nullptr;
  IKBFormSet* formSet_ = nullptr;
  IClientEvaluator* evaluator_ = nullptr;
  ISingleGroup* bareGroup_ = nullptr;
  TFieldPlugIn* pagePlugIn_ = nullptr;
  TFormInformationAbstract* formInfo_ = nullptr;
  int16_t slip_ = 0;
  bool locked_ = false;
  int32_t scaleXPixels_ = 1, scaleXUnits_ = 1, scaleYPixels_ = 1, scaleYUnits_ = 1;
  TDeviceFonts fonts_;
  TDeviceMeasure measure_{fonts_};
  TUnmeasuredText unmeasured_{fonts_};
  bool withoutFonts_ = false;  // the layout measures with unmeasured_
  std::vector<bool> conditionBits_;
  TSparseStrings variableTexts_;
  std::vector<TPageLoopGroup> loopGroups_;
  std::vector<std::pair<int32_t, int32_t>> sections_;  // (section object, y)
  std::vector<bool> frameStates_;
  const THTMLObject* hoverLink_ = nullptr;
  TBasicFrame* hoverFrame_ = nullptr;
  std::map<uint8_t, TBuilder> builders_;
};
