// The field focus of a laid-out page and the viewer commands that move it:
// next and previous field, by position, by view page, by section and
// printed page, in table rows and radio groups; the commands it forwards to
// the owner form; review marks and the repeat-the-value-above command.
// Frames are never kept across a call that can rebuild the page (ending an
// edit, a write): they are found again by their Index and row.
#pragma once

#include <cstdint>

#include "app/viewer/browser/fieldsearch.h"
#include "framework/module/windowmessages.h"
#include "framework/pageformat/pagelocation.h"

class INavigationHost;
class TBorderFrame;
class TKBCommandProcessor;
class THTMLViewer;

namespace navcmd {
inline constexpr uint16_t kNoCommand = 252;
inline constexpr uint16_t kNextField = 84, kPreviousField = 85;
inline constexpr uint16_t kGoToSection = 86, kGoToPrintedPage = 87;
inline constexpr uint16_t kNextTab = 89, kPreviousTab = 90;
inline constexpr uint16_t kNextRow = 92, kPreviousRow = 105;
inline constexpr uint16_t kRepeatAbove = 99;
inline constexpr uint16_t kReviewMark0 = 100, kReviewMark4 = 104;
}  // namespace navcmd

// The place a focused field reports to the main form: its page number is the
// form number plus the field's index times this.
inline constexpr int32_t kFormMultiplier = 65536;

enum TScrollMode : uint8_t { smNone = 0, smIntoView = 1, smWithContext = 2 };

class TFieldNavigator {
 public:
  TFieldNavigator(THTMLViewer& viewer, INavigationHost& host) : viewer_(viewer), host_(host) {}

  bool ChangingFocus() const { return changing_; }

  // Moves the field focus (null drops it); false when the entry being left
  // refuses.
  bool SetFocusFrame(TBasicFrame* frame, TScrollMode mode, bool showError);
  bool FocusFrame(TBasicFrame* frame) { return SetFocusFrame(frame, smWithContext, true); }
  // The focusable frame of an Index and row now (-1: any row); null when none.
  TBasicFrame* Find(int32_t index, int32_t row) const;

  // Key handling of an input page: Tab and Return become commands, other keys
  // go through the processor. Answers whether the last key had no command.
  bool KeyDown(uint8_t key, uint8_t shift, TKBCommandProcessor* processor);
  void ExecuteCommand(uint16_t command, int32_t param = 0);

 private:
  struct TMove {
    TBasicFrame* Target = nullptr;
    TScrollMode Mode = smWithContext;
    TFramePoint Scroll;
  };
  const TCursorMatrix& Matrix() const;
  int32_t PageBottom() const;
  TFrameRect ViewRect(TFramePoint scroll) const;
  void MoveVertical(TBasicFrame* t, bool down, TRowKey key, TMove& move);
  void MoveHorizontal(TBasicFrame* t, bool right, TMove& move);
  void MovePage(TBasicFrame* t, bool down, uint16_t command, TMove& move);
  bool NextField(TBasicFrame* t, bool forward, TMove& move);
  void MoveTableRow(TBasicFrame* t, bool next, TMove& move);
  void GoToSection(int32_t n, TMove& move);
  void GoToY(int32_t y, TMove& move);
  void StepSection(TBasicFrame* t, bool next, TMove& move);
  void StepPrintedPage(TBasicFrame* t, bool next, TMove& move);
  void ToggleReviewMark(TBasicFrame* t, int32_t mark);
  void RepeatValueAbove();
  bool AtTutorialStop(TBasicFrame* t) const;
  // Table helpers over the scroll frame S of a field.
  TBasicFrame* ColumnField(TBorderFrame* s, int32_t column, bool last) const;
  int32_t ColumnOf(TBorderFrame* s, TBasicFrame* t) const;
  bool CanShowAnotherRow(TBorderFrame* s) const;
  void PostToOwner(uint16_t command);

  THTMLViewer& viewer_;
  INavigationHost& host_;
  bool changing_ = false;
};
