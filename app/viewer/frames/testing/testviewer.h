// A small page viewer for frame tests: fixed font metrics (every character
// CharWidth wide), scales of one pixel per page unit, a page to fill with
// objects and recorded invalidations and hover changes.
#pragma once

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/viewer/chart/chartdevice.h"
#include "app/viewer/frames/chartdata.h"
#include "app/viewer/frames/frame.h"
#include "app/viewer/frames/frameviewer.h"
#include "framework/pageformat/pagedata.h"
#include "framework/pageformat/pageframes.h"

// Measures text without real fonts, so that expected places can be worked out by hand: "abc" is 3
// x 6 = 18 wide. It counts bytes, so a character of two UTF-8 bytes counts twice.
class TFixedMeasure : public ITextMeasure {
 public:
  TTextMetrics Font{10, 3, 2, 2, 6};
  int32_t CharWidth = 6;

  // Font choices are ignored, so a test cannot tell from sizes which font was selected.
  void SelectFont(uint8_t, uint16_t) override {}
  TTextMetrics Metrics() const override { return Font; }
  TTextExtent Extent(std::string_view text) const override {
    return {static_cast<int32_t>(text.size()) * CharWidth, Font.Ascent + Font.Descent};
  }
  int32_t CharsThatFit(std::string_view text, int32_t room, int32_t& width) const override {
    // Only whole characters count: room 20 holds 3, and width answers 18, not 20. CharWidth is the
    // divisor and must not be 0.
    const int32_t n = std::min<int32_t>(static_cast<int32_t>(text.size()), room / CharWidth);
    width = n * CharWidth;
    return n;
  }
};

// A frame of a fixed size: the object's OuterWidth by its ContentHeight.
class TFixedBoxFrame : public TBorderFrame {
 public:
  using TBorderFrame::TBorderFrame;
  // Ignores the size asked for and sets no insets, so the box stays the same in any parent; the
  // frame needs a page object to read its size from.
  void Layout(int32_t, int32_t) override {
    const auto* object = FrameObject();
    Bounds = ClientRect = {0, 0, object->OuterWidth, object->ContentHeight};
  }
};

// Serves frames under test as their viewer. Answers come from public fields that a test sets
// beforehand, and some calls are counted or listed in others for checking afterwards. Unset fields
// give quiet answers: no client, no rows, no built frames.
class TTestViewer : public IFrameViewer {
 public:
  TFixedMeasure Measurer;
  // How often a layout asked for the default minimum slot.
  int32_t DefaultMinSlotRequests = 0;
  THTMLData Page;
  uint32_t Options = 0;
  bool Printing = false;
  int32_t PageHeightPixels = 2700;
  const THTMLObject* Hover = nullptr;
  TBasicFrame* HoverAt = nullptr;
  int32_t HighlightLink = -1;
  std::vector<int32_t> DisabledLinks;
  std::vector<TFrameRect> Invalidated;
  int32_t HighlighterClears = 0;
  std::map<int32_t, bool> Conditions;
  std::map<int32_t, std::string> LoopCounts;
  // While false, a TTableFrame counts no rows even if GroupRows is set.
  bool Client = false;
  int32_t GroupRows = 0;
  // A table under test leaves a slot empty for each cell this answers null for, and for all of
  // them while it is unset.
  std::function<std::unique_ptr<TBasicFrame>(const TFrameRequest&, TBorderFrame*)> Builder;
  // System texts: "<kind>:<page>"; empty with NoTextProvider.
  bool NoTextProvider = false;
  std::vector<int32_t> SystemTextPages;
  IClientEvaluator* ClientEvaluator = nullptr;
  TPageEvalState EvalState;
  int16_t Slip = 0;
  std::function<std::unique_ptr<TChartData>(const std::string&, int16_t)> ChartDataSource;
  std::function<std::unique_ptr<IChartDevice>()> ChartDevices;
  uint8_t FillType = 1;
  // Keyed by address, so a copy of a picture object is not found.
  std::map<const THTMLPicture*, TTextExtent> PictureSizes;

  // Appends a page object and answers its index.
  template <class T>
  T* Add(std::unique_ptr<T> object) {
    // The unique_ptr lets go here, so this function no longer frees the object. The answer is the
    // object itself, and IndexOf finds its index by address.
    T* raw = object.release();
    Page.AddFormat(raw, {});
    return raw;
  }
  int32_t IndexOf(const THTMLObject* object) {
    for (int32_t i = 0; i < Page.Count(); ++i)
      if (Page.Object(i) == object) return i;
    return -1;
  }

  ITextMeasure& Measure() override { return Measurer; }
  const THTMLData& Data() const override { return Page; }
  int32_t ScaleX(int32_t units) const override { return units; }
  int32_t ScaleY(int32_t units) const override { return units; }
  int32_t GetColor(uint8_t index) const override { return Page.ResolveColor(index, Printing, 0, {}); }
  int32_t ResolveColor(const TColorEntry& entry) const override { return entry.Colors[Printing ? 3 : 0]; }
  bool HasOption(TViewOption option) const override { return (Options & option) != 0; }
  bool IsPrinting() const override { return Printing; }
  bool IsReadOnly() const override { return false; }
  bool PaintAborted() override { return false; }
  // Angle brackets mark a text that went through evaluation, so a test can tell it from the plain
  // expression.
  std::string EvaluateText(const std::string& expression) override { return "<" + expression + ">"; }
  std::string VariableText(int32_t) override { return {}; }
  std::string LoopCountText(int32_t index) override {
    auto it = LoopCounts.find(index);
    return it == LoopCounts.end() ? std::string() : it->second;
  }
  bool ConditionBit(int32_t index) const override {
    auto it = Conditions.find(index);
    return it != Conditions.end() && it->second;
  }
  // Dropped, so the row count a TTableFrame stores here cannot be read back.
  void SetComputedText(int32_t, const std::string&) override {}
  void SetActiveLoopGroups(int32_t) override {}
  void ClearActiveLoopGroups() override {}
  void SetSectionTop(int32_t, int32_t) override {}
  bool HasClient() const override { return Client; }
  // The same number serves each group and both used and total rows, so a test cannot tell groups
  // apart by count.
  int32_t GetUsedRowCount(int16_t) override { return GroupRows; }
  int32_t GetRowCount(int16_t) override { return GroupRows; }
  int32_t PageHeight() const override { return PageHeightPixels; }
  int32_t StatusIndicatorWidth() const override { return 0; }
  int32_t DefaultMinSlot() override {
    ++DefaultMinSlotRequests;
    return 10 * Measurer.Font.AverageCharWidth;
  }
  std::unique_ptr<TBasicFrame> BuildFrame(const TFrameRequest& request, TBorderFrame* parent) override {
    return Builder ? Builder(request, parent) : nullptr;
  }
  const THTMLObject* HoverLink() const override { return Hover; }
  TBasicFrame* HoverFrame() const override { return HoverAt; }
  void SetHoverLink(const THTMLObject* object, TBasicFrame* frame) override { Hover = object, HoverAt = frame; }
  int32_t HighlightFieldLink() const override { return HighlightLink; }
  bool IsLinkDisabled(int32_t link) const override {
    return std::find(DisabledLinks.begin(), DisabledLinks.end(), link) != DisabledLinks.end();
  }
  // Kind 2 on page 5 gives "2:5". Without a provider the page is not recorded either.
  std::string GetSystemText(int32_t page, int32_t kind, int32_t) override {
    if (NoTextProvider) return {};
    SystemTextPages.push_back(page);
    return std::to_string(kind) + ":" + std::to_string(page);
  }
  IClientEvaluator* Evaluator() const override { return ClientEvaluator; }
  TPageEvalState PageEvalState() const override { return EvalState; }
  int16_t GetSlip() const override { return Slip; }
  std::unique_ptr<TChartData> CreateChartData(const std::string& provider, int16_t copy) override {
    return ChartDataSource ? ChartDataSource(provider, copy) : nullptr;
  }
  std::unique_ptr<IChartDevice> ChartMeasureDevice() override { return ChartDevices ? ChartDevices() : nullptr; }
  uint8_t ChartFillType() const override { return FillType; }
  // Adds different fixed amounts to X and Y, so a missed conversion or swapped axes show up: (5,
  // 7) becomes (1005, 2007).
  TFramePoint PageToScreen(TFramePoint point, bool) override { return {point.X + 1000, point.Y + 2000}; }
  TTextExtent PictureSize(const THTMLPicture& picture) override {
    auto it = PictureSizes.find(&picture);
    return it == PictureSizes.end() ? TTextExtent{} : it->second;
  }
  void ClearHighlighterMarks() override { ++HighlighterClears; }
  // Rectangles are kept in call order and not merged, so a test can count the calls; it has to
  // clear the list itself between steps.
  void InvalidatePageRect(const TFrameRect& rect) override { Invalidated.push_back(rect); }
};
