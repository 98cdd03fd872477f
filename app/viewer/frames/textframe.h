// The text frame: flows a stretch of the page's objects into lines of text
// runs, tab fills, rules and inline frames, with floating frames the text
// wraps around and printed-page breaks. The page itself is a text frame.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/viewer/frames/frame.h"

class THTMLFormat;

// One piece of a line, in x order.
struct TLineRun {
  enum : uint8_t { kText = 0, kFill = 1, kFieldRule = 2, kRule = 3 };
  int32_t X = 0;
  uint8_t Kind = kText;
  int32_t StartPos = 0, EndPos = 0;  // text: text positions of the first and past-last characters
  int32_t X2 = 0;                    // fills and rules: right end
  int32_t ObjectIndex = 0;           // fills: the object whose colour fills it; rules: the break object
  std::string Leader;                // fills: up to three leader characters
};

struct TTextLine {
  int32_t Top = 0;
  int32_t Ascent = 0;   // above the baseline, with the line spacing above
  int32_t Descent = 0;  // below the baseline, with the line spacing below
  int32_t ExtraDescent = 0;
  int32_t Repetition = 0;  // frame repetition plus loop pass
  std::vector<TLineRun> Runs;

  int32_t Height() const { return Ascent + Descent; }
  // The separator line a page gap leaves: no runs, no height.
  bool IsPageGap() const { return Runs.empty() && Descent == -Ascent; }
};

class TTextFrame : public TBorderFrame {
 public:
  static constexpr int32_t kNoWidth = 32767;

  TTextFrame(IFrameViewer* viewer, int32_t pass, int32_t objectIndex, TBasicFrame* parent);
  ~TTextFrame() override;

  const THTMLFormat* Format = nullptr;
  int32_t FormatIndex = 0;
  int32_t FooterIndex = 0;
  int32_t HeaderIndex = 0;
  std::vector<TTextLine> Lines;  // ascending Top
  std::vector<int32_t> PageBreaks;
  int32_t ContentHeight = 0;
  int32_t ContentWidth = 0;
  int32_t LineWidth = 0;
  const TTextLine* Line = nullptr;  // the line being painted

  void Layout(int32_t width, int32_t height) override;
  int32_t GetDescent() override;
  void Clear() override;
  void Paint(IFramePainter& painter, const TFrameRect& rect) override;
  TObjectHit ObjectAt(TFramePoint point) override;
  TFrameRect GetObjectRect(int32_t index, bool includeFills, bool lineHeight) override;

  // The index of the line holding y (the one before when none starts at
  // y); -1 when y lies above every line.
  int32_t LineIndexAt(int32_t y) const;
};
