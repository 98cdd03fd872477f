// One layout of a text frame: the state of the flow (the current line,
// pending words, waiting frames, slots between floating frames, page breaks
// and loops) and the steps that turn the frame's objects into lines.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "app/viewer/frames/textframe.h"
#include "framework/pageformat/pagetypes.h"

class THTMLBreak;
class THTMLData;
class THTMLObject;

class TTextLayout {
 public:
  TTextLayout(TTextFrame& frame, int32_t width, int32_t height);
  ~TTextLayout();
  void Run();

 private:
  // Where a paragraph started: enough to lay it out again from there.
  struct TParagraphStart {
    int32_t Pos = -1;  // -1: none
    int32_t Top = 0;
    std::size_t Lines = 0, Children = 0, Pages = 0;
    int32_t LoopPass = 0;
    int32_t SpaceBefore = 0, SpaceAfter = 0;
  };

  struct TPendingTab {
    int32_t Position = 0;  // 0: none
    uint8_t Kind = 0;
    int32_t ObjectIndex = 0;
    std::string Leader;
  };

  // Objects and the flow.
  const THTMLObject* ObjectAt(int32_t pos) const;
  bool IsTextObject(const THTMLObject* object) const;
  bool TakesPlace(const THTMLObject* object) const;
  bool DecimalPending() const { return PendingTab.Position > 0 && (PendingTab.Kind & 7) == 3; }

  // Words.
  void GatherWord();
  bool GatherObject(const THTMLObject* object, bool& scanned);
  void ScanPiece(const THTMLObject* object, std::string& piece);
  bool WordEnds() const;
  void GatherFrame(int32_t objectIndex, const THTMLObject* object);

  // Lines and slots.
  int32_t Alignment() const;
  int32_t LeftMargin() const;
  int32_t RightMargin() const;
  int32_t LineRight() const;
  // Half the room between the left margin and the line's right end.
  int32_t HalfLine() const;
  // The narrowest slot a line is set in: the format's minimum line width,
  // else the viewer's default, at most half the line.
  int32_t MinSlot() const;
  // Width < MinSlot(), asking for the minimum only when the half line does
  // not settle it.
  bool BelowMinSlot(int32_t width) const;
  TFrameRect LineSlot(int32_t ascent, int32_t descent);
  TFrameRect FrameSlot(int32_t x, int32_t y, int32_t height, bool useMargins) const;
  int32_t NextFloatEdge(int32_t a, int32_t b) const;
  int32_t ClearFloats(int32_t x, int32_t y, int32_t clear, int32_t minWidth);
  bool GrowLine(int32_t ascent, int32_t descent, int32_t extra);
  void RestartLine();
  void StartLine(bool firstOfParagraph);
  bool NewLine(bool endOfParagraph);
  void NewLineRecord();
  void MarkParagraphStart();

  // Emitting.
  void Flush(int32_t& pendingPos, int32_t endPos);
  void AddFill(int32_t x1, int32_t x2, int32_t objectIndex, const std::string& leader);
  bool Tab(const THTMLObject* object, int32_t objectIndex);
  TTabStop NextTabStop(int32_t x, int32_t& position) const;
  void AddRule(int32_t width, int32_t height, int32_t objectIndex, uint8_t alignment);

  // Frames and pages.
  std::unique_ptr<TBasicFrame> TakeWaiting(int32_t objectIndex);
  bool PlaceFrame(std::unique_ptr<TBasicFrame>& frame, bool useMargins, bool force);
  bool PlaceInSlot(TBasicFrame& frame, const TFrameRect& slot);
  bool PlaceWaiting();
  void PlaceFloating(int32_t objectIndex);
  bool PlaceBlock(int32_t objectIndex);
  bool KeepHeadingWithNext();
  bool HasWaiting(int32_t objectIndex) const;
  void PlacePart(std::unique_ptr<TBasicFrame>& part);
  bool RepeatRows(int32_t objectIndex, const THTMLObject* object);
  bool Break(const THTMLBreak& object, int32_t objectIndex);
  void StartLoop(int32_t objectIndex);
  int32_t LastPageBreak() const;
  // The printed page being laid out: the page's own, also for the frames
  // of a running header or footer laid out for it.
  int16_t CurrentPage() const;
  int32_t PageBottom() const;
  int32_t BodyHeight() const;
  void PageBreak();
  void PageGap();
  std::unique_ptr<TBasicFrame> BuildRunning(int32_t objectIndex);
  int32_t RunningHeight(int32_t objectIndex);
  void RunningFrame(int32_t objectIndex, uint8_t role);
  void PlaceHeader();
  void PlaceFooter();
  bool DispatchObject(int32_t objectIndex, const THTMLObject* object);
  void Finish();

  TTextFrame& f_;
  IFrameViewer& v_;
  const THTMLData& data_;
  int32_t height_;
  bool hasWidth_;
  int32_t repetitionBase_;
  int32_t endObject_;

  int32_t X = 0, Y = 0;
  int32_t Pos = 0, LineStartPos = 0, PendingPos = 0, WordStartPos = 0;
  int32_t PendingWidth = 0;
  int32_t WordWidth = 0, WordAscent = 0, WordDescent = 0, WordExtra = 0;
  char WordFirstChar = 0;
  TFrameRect Slot;
  bool LineEmpty = true, FirstLineOfParagraph = true, FirstLineRightActive = false, FirstSlotSearch = true;
  std::vector<std::unique_ptr<TBasicFrame>> Waiting;
  std::size_t FloatsFrom = 0, LineFramesFrom = 0;
  int32_t FloatsBottom = 0;
  TPendingTab PendingTab;
  int32_t ParaSpaceBefore = 0, ParaSpaceAfter = 0;
  int32_t RuleStartX = -1, RuleEndGap = 0;
  int32_t LoopEnd = -1, LoopBody = 0, LoopCount = 0, LoopPass = 0;
  TTextLine line_;
  int32_t lineTop_ = 0;
  int32_t bodyTop_ = 0;                  // where the current page's content starts
  TParagraphStart paragraph_;            // the paragraph being laid out
  TParagraphStart lastParagraph_;        // the one before it that made lines
  std::unique_ptr<TBasicFrame> footer_;  // laid out, waiting for the page's end
};
