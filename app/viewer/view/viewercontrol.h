// What the page view interface asks of the control showing a page (the
// browser control): the field focus and its editor, scrolling, the
// viewer's commands, clipboard and highlighter work, and the colours of
// the control. The browser implements it; tests use a recording double.
#pragma once

#include <cstdint>
#include <string>

#include "app/viewer/frames/framegeometry.h"
#include "app/viewer/view/kbviewer.h"

class TBasicFrame;
class THTMLViewer;

enum class TEditorMessage : uint8_t { Copy, Cut, Paste };
enum class TRowCommand : uint8_t { Add, Insert, Delete };
enum class TFrameAction : uint8_t { Leave, FormatOverride, Override, Undo };
enum class TControlColor : uint8_t { Background, BackHighlight, BarTitle, BarTitleText };

class IViewerControl {
 public:
  virtual ~IViewerControl() = default;

  virtual THTMLViewer& Viewer() = 0;
  // Lays out now a page whose layout waits for the control to be shown, so
  // that what follows reads the frames, positions and scroll ranges an
  // eager layout would have given; nothing for a laid-out page.
  virtual void EnsureLaidOut() {}
  // Whether the page's layout waits for the control to be shown.
  virtual bool LayoutPending() const { return false; }
  // The viewer with the page set, its layout left waiting (its form, copy
  // and row offset are set with the page).
  virtual THTMLViewer& ViewerBeforeLayout() { return Viewer(); }
  // While the layout waits: the reference of the field the first layout
  // would remember (the first focusable one in the page's order), read
  // without laying the page out for good, so that no font is loaded for a
  // page not yet shown; form -1 when the page has none. False when the page
  // is laid out or the reading fails: the frames tell then.
  virtual bool FirstFieldBeforeLayout(TQReference& /*ref*/) { return false; }

  // Moves the field focus to frame (null drops it), checking the entry
  // that has it and showing a refusal when asked; false when refused.
  virtual bool SetFocusFrame(TBasicFrame* frame, int32_t scrollMode, bool showError) = 0;
  // The focusable frame from frame on in the page's order (itself first),
  // wrapping; null when there is none.
  virtual TBasicFrame* NextInOrder(TBasicFrame* frame) = 0;
  // Gives the keyboard focus to the visible field editor, else to the
  // control, unless it already has it.
  virtual void TakeKeyboardFocus() = 0;
  virtual void FrameAction(TBasicFrame& frame, TFrameAction action) = 0;
  // The focused frame's editor takes the entry again (after rows moved).
  virtual void UpdateEditor() = 0;
  // The entry check of a frame: 1 accepted.
  virtual int32_t ValidateEntry(TBasicFrame& frame, int32_t showError) = 0;
  // Broadcasts a value the interface stored into the return (the posting's
  // notices and refreshes).
  virtual void ValueStored(TBasicFrame& frame) = 0;
  virtual std::string ErrorText() = 0;

  virtual void Rebuild() = 0;
  virtual void Refresh() = 0;
  virtual void Invalidate() = 0;
  virtual int32_t ScrollX() = 0;
  virtual int32_t ScrollY() = 0;
  virtual void ScrollTo(int32_t x, int32_t y) = 0;
  virtual void ScrollRectIntoView(const TFrameRect& pageRect) = 0;
  // A frame's visible rectangle on the screen.
  virtual TFrameRect ScreenRect(TBasicFrame& frame) = 0;
  // The mouse cursor follows the viewer's choice at the mouse's place.
  virtual void UpdateCursor() = 0;

  // The viewer's numbered commands (86 a section, 87 a page, 0 post and refocus).
  virtual void ExecuteCommand(int32_t command, int32_t param) = 0;
  virtual void RowCommand(TRowCommand command) = 0;
  virtual void GetCommandState(uint8_t source, TCommandState& state) = 0;
  virtual int32_t HighlightFields(const TPagePosition* fields, int16_t count, uint8_t style) = 0;
  virtual void ClearHighlighter() = 0;
  virtual void CopyForm() = 0;
  virtual void PasteForm() = 0;
  virtual void PostToEditor(TEditorMessage message) = 0;
  virtual void SetClipboardText(const std::string& text) = 0;
  virtual void SetColor(TControlColor which, int32_t value) = 0;

  // The field frame's links (resolved for it) and following one.
  virtual TXRefAndFlags FieldLink(TBasicFrame& frame, uint8_t kind) = 0;
  virtual void FollowFieldLink(TBasicFrame& frame, uint8_t kind) = 0;
};
