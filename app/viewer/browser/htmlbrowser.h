// THTMLBrowser: the control that shows one page of a form. It owns the page
// viewer (the root frame), lays the page out for its width at the zoom the
// page asks for, scrolls it, paints it at its scroll position with the focus
// rectangle and highlighter strokes on top, hands keys and clicks to the
// field navigation and the frames in page pixels, answers the messages the
// frames post to it on the program's message bus, raises the link events
// and fills the link menu. It owns the page view interface (IKBViewer),
// which keeps the field to focus while the control does not have the
// keyboard focus.
#pragma once

#include <QAbstractScrollArea>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/lib/events/qt/messagebus.h"
#include "app/viewer/browser/highlighter.h"
#include "app/viewer/browser/menubarkeys.h"
#include "app/viewer/browser/navhost.h"
#include "app/viewer/browser/navigator.h"
#include "app/viewer/view/framelinks.h"
#include "app/viewer/view/htmlviewer.h"
#include "app/viewer/view/kbviewerimpl.h"
#include "app/viewer/view/links.h"
#include "app/viewer/view/viewercontrol.h"
#include "framework/module/ikbclient.h"
#include "framework/module/messagerecords.h"
#include "framework/module/windowmessages.h"
#include "framework/pageformat/pagedata.h"

class QMenu;
class QMimeData;
class QAction;
class QPainter;
class TKBController;
class TScrollBarFrame;
class TFieldFrame;
class TBasicFieldFrame;
class TCheckFrame;
class THTMLEdit;
struct THTMLDragObject;
struct TInstantUpdate;

class THTMLBrowser : public QAbstractScrollArea, public TMessageForm, public INavigationHost, public IViewerControl {
 public:
  static constexpr int32_t kMinimumSide = 60;
  static constexpr int32_t kDefaultSide = 80;

  explicit THTMLBrowser(QWidget* parent = nullptr);
  ~THTMLBrowser() override;

  // The viewer with its page laid out (a layout left for the first show is
  // done now).
  THTMLViewer& Viewer() override {
    EnsureLaidOut();
    return *viewer_;
  }
  // The form, copy and view flags shown, without laying the page out.
  TPagePosition ShownPage() const;
  TFieldNavigator& Navigator() { return navigator_; }
  // The page view interface the main window holds; its count never frees the control.
  TKBViewerAdapter& KBViewer() { return adapter_; }

  // The page shown (not owned); null shows none. A control that is not
  // visible lays the page out when it is first shown or when something first
  // reads its layout (EnsureLaidOut).
  void SetHTMLData(THTMLData* data);
  // Lays out a page whose layout waits for the first show; nothing otherwise.
  void EnsureLaidOut() override;
  bool LayoutPending() const override { return layoutPending_; }
  THTMLViewer& ViewerBeforeLayout() override { return *viewer_; }
  bool FirstFieldBeforeLayout(TQReference& ref) override;
  // The field a form viewer's first layout of the page focuses, read from
  // the page's objects without a viewer: the first whose definition lets it
  // take the focus (a spouse's box only with the client's spouse). Ref
  // stays as it is for a page without one.
  static void FirstFieldOfPage(const THTMLData& page, IKBClient* client, TQReference& ref);
  // The same field read from a page stream, as far as that field only.
  static void FirstFieldOfPageStream(TKBFiler& filer, IKBClient* client, TQReference& ref);
  THTMLData* HTMLData() const { return viewer_->Page(); }
  void SetController(TKBController* controller) { controller_ = controller; }
  void SetDialogMode(bool on) { viewer_->Settings.DialogMode = on; }
  int32_t ScaleToWidth() const { return scaleToWidth_; }
  void SetScaleToWidth(int32_t width);
  // The page is drawn no wider than the control shows it beside its
  // vertical scroll bar (smaller than its scale-to width gives, where need
  // be): a form in a narrow pane shows its boxes whole without scrolling
  // sideways. Laid out again as the control's width changes.
  void SetFitToWidth(bool fit);
  uint32_t ViewOptions() const { return viewer_->Settings.ViewOptions; }
  // Another value rebuilds the page; the same value changes nothing. Cents
  // show as the page's form set says, whatever is asked.
  void SetViewOptions(uint32_t options) { adapter_.SetViewOptions(options); }
  void SetMessage(const QString& text);
  const QString& Message() const { return message_; }
  // The form that receives the main window's messages (0x240B); null: none.
  void SetMainForm(QObject* form) { mainForm_ = form; }

  int32_t Zoom() const { return zoom_; }
  // Colours as 0x00BBGGRR: the control's own where the page has no
  // background, and those the frames read for highlights and title bars
  // (kNoColor: none set).
  int32_t Color() const { return color_; }
  int32_t ColorBackHighlight() const { return viewer_->Settings.BrowserColors.BackHighlight; }
  int32_t ColorBarTitle() const { return viewer_->Settings.BrowserColors.BarTitle; }
  int32_t ColorBarTitleText() const { return viewer_->Settings.BrowserColors.BarTitleText; }

  // Lays the page out for the view width and sets the scroll ranges; while
  // the first layout waits for the control to show, it keeps waiting.
  void UpdateLayout();
  // The scroll bar's line step: a line of the first built-in font plus one,
  // set when the scroll bar is first pressed, wheeled, keyed or asked for its
  // menu after a layout. Measuring that font makes a font engine, which a
  // page that is never scrolled by its bar does not need.
  void SetLineStep();
  // Queues a reload of the focused field (0x2412); Refresh drops queued ones.
  void PostFocusedReload(bool reload);
  // The field editor's validation error: a fly-over, or a box with active validation.
  void ShowError(const std::string& text);
  // After a field value changed: the form's notice, inclusion and a
  // recalculation or a change broadcast.
  void NotifyChanged(bool changed, bool recalculate, const TQReference& ref);
  // Row commands on the focused field's table; nothing when refused.
  void AddRow() { RowCommand(TRowCommand::Add); }
  void InsertRow() { RowCommand(TRowCommand::Insert); }
  void DeleteRow() { RowCommand(TRowCommand::Delete); }
  // The focus rectangle of a frame in page coordinates (empty: none).
  void SetFocusRect(const TFrameRect& rect);
  const TFrameRect& FocusRect() const { return focusRect_; }

  THighlighter& Highlighter() { return highlighter_; }

  // The in-place editor (null until a field first takes the focus).
  THTMLEdit* Editor() const { return editor_; }
  // The keyboard focus is the browser's own or its in-place editor's.
  bool HasKeyboardFocus() const;
  // The menu bar holds the keys that were the browser's or its editor's.
  bool MenuBarHoldsKeys() const;
  // Writes the frame's entry with the flag word's override bits, then runs
  // the after-entry step. The page may be rebuilt: the frame is not used
  // afterwards. True when the value counts as entered.
  bool PostField(TFieldFrame& frame, uint32_t flags);
  // Takes the editor's text into the frame and posts it; false when
  // nothing was posted (also while the page is rebuilt).
  bool LeaveField(TFieldFrame& frame);
  // The focused field's override switch (on, or off giving the box back to
  // the calculation), format-override switch and undo.
  void OverrideField();
  void FormatOverrideField();
  void UndoField();
  // Takes the override off the frame and works the return out again at
  // once. The page may be rebuilt: the frame is not used afterwards.
  void GiveBackToCalculation(TFieldFrame& frame);
  // Drops down the typing list of the field being edited; nothing without
  // a field in focus or a list.
  void ShowTypingList();
  // Tells every form's views of the client what the editor now holds
  // (with voInstantUpdate); another view's update shown on this page.
  void SendInstantUpdate();
  void ApplyInstantUpdate(const IKBClient* client, const TInstantUpdate& update);
  // A click with a review-mark tool: the field gets the tool's mark, or
  // loses it when it has that mark already; false without a tool.
  bool ApplyReviewTool(TBasicFrame& frame);
  // The mouse moved over a field: with voFlyOverWindows its fly-over is
  // armed for the box's visible part (fieldflyover.cpp).
  void ArmFieldFlyOver(TBasicFieldFrame& field);
  // Sets the field's review mark through the write gate (none on a
  // read-only field), then recalculates when asked.
  void SetFieldReviewMark(TBasicFieldFrame& field, uint8_t mark, bool recalculate);
  // Drops the dragged field's value on the field (through the write gate;
  // the source is only read). The field takes the focus.
  void DropOnField(TFieldFrame& target, const THTMLDragObject& source);

  // Links. FollowLink raises OnHyperLink or OnHyperText for a resolved link.
  void FollowLink(const TXRefAndFlags& link, int16_t copy, int16_t row);
  // The menu the link menu opens in (not owned; null: no link menu).
  void SetPopupMenu(QMenu* menu) { popupMenu_ = menu; }
  // Fills the pop-up menu with the link items of the object and frame last
  // right-clicked, from insertIndex on; each action made is added to
  // itemList when one is given.
  void FillLinkList(int insertIndex, QList<QAction*>* itemList);
  const TLinkMenu& LinkMenu() const { return linkMenu_; }
  // The position record of the object the last link menu opened for, with
  // the character clicked; none when the page keeps no records.
  const std::optional<TPageObjectRecord>& LinkRecord() const { return linkRecord_; }
  // The help link F1 follows (Shift: the form definition's help first).
  TXRefAndFlags HelpLink(bool shift);

  // Plays a named sound of the program without waiting (a beep when none
  // can play): the override click of the editor and of check frames.
  std::function<void(const std::string& sound)> PlaySound;
  // The user's boxes; tests replace them.
  std::function<void(const QString&)> ShowInformation;
  std::function<void(const QString&)> ShowErrorBox;
  std::function<void()> OnFocusChange;
  // A link to a form or a hypertext of the page is followed; a section of
  // the page was chosen from the link menu.
  std::function<void(THTMLBrowser&, const TXRefAndFlags&, int16_t copy, int16_t row, bool& handled)> OnHyperLink;
  std::function<void(THTMLBrowser&, const std::string& text, uint8_t flags, bool& handled)> OnHyperText;
  std::function<void(THTMLBrowser&)> OnSectionJump;
  // A drag from the page starts with this text (set by the frames).
  std::string DragText;

  // TMessageForm.
  std::int64_t Perform(std::uint32_t message, std::int64_t wParam, std::int64_t lParam) override;

  // INavigationHost.
  TFramePoint ScrollPosition() const override { return scroll_; }
  int32_t ViewWidth() const override;
  int32_t ViewHeight() const override;
  void ScrollTo(int32_t x, int32_t y) override;
  void ScrollRectIntoView(const TFrameRect& pageRect) override;
  bool HasController() const override { return controller_ != nullptr; }
  void PostToOwner(const msg::TMovementCommand& command) override;
  int64_t SendToMainForm(const msg::TFocusPlace& place) override;
  void LeaveControl(bool forward) override;
  // Places the editor over the focused field, set up for it.
  void FocusField() override;
  void FocusChanged() override;
  void Remember(int32_t index, int32_t row) override;
  TPageLocation TutorialStop() const override { return adapter_.TutorialStop; }
  // The editor's entry for the frame is acceptable (with ShowError its
  // message is shown and the text selected); true without an editor.
  bool ValidateEntry(TBasicFrame* frame, bool showError) override;
  // Hides the editor and posts its entry; a frame that took no value shows
  // its stored one again.
  void EndEdit(TBasicFrame* frame) override;

  // IViewerControl.
  bool SetFocusFrame(TBasicFrame* frame, int32_t scrollMode, bool showError) override;
  TBasicFrame* NextInOrder(TBasicFrame* frame) override;
  void TakeKeyboardFocus() override;
  void FrameAction(TBasicFrame& frame, TFrameAction action) override;
  void UpdateEditor() override;
  int32_t ValidateEntry(TBasicFrame& frame, int32_t showError) override;
  void ValueStored(TBasicFrame& frame) override;
  std::string ErrorText() override { return errorText_; }
  void Rebuild() override;
  void Refresh() override;
  void Invalidate() override;
  int32_t ScrollX() override { return scroll_.X; }
  int32_t ScrollY() override { return scroll_.Y; }
  TFrameRect ScreenRect(TBasicFrame& frame) override;
  void UpdateCursor() override;
  void ExecuteCommand(int32_t command, int32_t param) override;
  void RowCommand(TRowCommand command) override;
  // The commands the main window may offer for a frame (Source 0 the
  // focused field, 1 the field that had the focus at the last key, 2 the
  // focused or remembered field): the client's capabilities and the page's.
  void GetCommandState(uint8_t source, TCommandState& state) override;
  // Draws a mark around the fields (style 0 a tick, 2 an ellipse); non-zero
  // when nothing is drawn.
  int32_t HighlightFields(const TPagePosition* fields, int16_t count, uint8_t style) override;
  void ClearHighlighter() override;
  // Form copy and paste over the clipboard.
  void CopyForm() override;
  void PasteForm() override;
  // Cut, copy or paste in the field being edited, run once the events
  // queued before it are handled (nothing without a field being edited).
  void PostToEditor(TEditorMessage message) override;
  void SetClipboardText(const std::string& text) override;
  void SetColor(TControlColor which, int32_t value) override;
  TXRefAndFlags FieldLink(TBasicFrame& frame, uint8_t kind) override;
  void FollowFieldLink(TBasicFrame& frame, uint8_t kind) override;

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  // A press makes the form holding the control the active child window of
  // a multiple-document main window.
  void ActivateOwnForm();
  // A second press soon after the first comes as a double click: a press that knows it.
  void mouseDoubleClickEvent(QMouseEvent* event) override { mousePressEvent(event); }
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  // The viewer's zoom, scales and page height set for the page shown; the
  // page (null: none).
  const THTMLData* ScaleForPage();
  // The viewer's scales and page height for zoom_.
  void ApplyZoom(const THTMLData* page);
  // Lays the page out at the pane's width; a page fitted to it shrinks
  // further while its text still makes it wider than the pane.
  void LayOutFitted(const THTMLData* page);
  int32_t FitWidth() const;
  static Qt::CursorShape CursorShape(int32_t cursor);
  bool Interactive() const;
  void LockedWarning();
  void ScrollKey(int key);
  void StartDrag();
  // Check frames and sliders change at once (checkinput.cpp): true when the event was theirs.
  bool CheckKey(int key);
  // A press on the focused check frame or slider thumb takes the mouse; a
  // double click follows the field's link. True when the press was theirs.
  bool CheckPress(TFramePoint point, bool doubleClick);
  bool CheckMove(TFramePoint point);
  bool CheckRelease(TFramePoint point, bool left);
  void ToggleFocusedCheck(TCheckFrame& check);
  // 0x2420: the check frame (index, row) takes the focus, then toggles.
  void FocusAndToggle(int32_t index, int32_t row);
  // The focus rectangle of a focused check frame (its caption) or slider
  // (its box); cleared when such a frame ends its edit.
  void ShowCheckFocus();
  void EndCheckFocus(TBasicFrame* frame);
  void CheckWritten(TBasicFrame& frame, bool entered, bool overridden);
  static void InstallCheckPainting();
  TFramePoint PagePoint(const QMouseEvent& event) const;
  void AddStrokePoint(TFramePoint point, int32_t color);
  // The frame that takes a mouse event at a page point: the capture frame
  // while one holds the mouse, else the frame under the point.
  TBasicFrame* MouseTarget(TFramePoint point) const;
  // A click on a frame that is no field follows the first link of the object under it.
  void ClickLink(TBasicFrame& frame, TFramePoint point);
  // A click on the text of a check frame (its object's number) goes to the
  // check frame; any other frame takes its own clicks.
  TBasicFrame* ClickTarget(TBasicFrame* frame, TFramePoint point);
  void LinkMenuAt(const THTMLObject* object, TBasicFrame* keyFrame, TFramePoint point);
  void LinkItemClicked(const TLinkMenuItem& item);
  // A field's link that leads to no form: its plug-in applies the entry
  // when it takes link choices and the field may be written.
  void ApplyPlugInEntry(TBasicFieldFrame& field, int16_t entry);
  void PlugInLinkClicked(int32_t tag);
  TLinkPage LinkPage();
  void AddRowAndFocus(TBasicFieldFrame& field);
  // The field frame a drop at the view point falls on; null when none takes it.
  TFieldFrame* DropTarget(const QPoint& at, const THTMLDragObject& source);
  // The commands of the field the editor edits: format override, cut and
  // copy of a selection, undo, the typing list.
  // Clip: the clipboard while a TClipboardRead asks for it, else null.
  void EditorCommandState(TFieldFrame& field, const QMimeData* clip, TClientCapabilities& state);
  // The refused entry's message beside the field (the current error
  // fly-over shows it when one is up); closing it.
  void ShowErrorFlyOver(const std::string& text);
  void CloseErrorFlyOver();
  // Hands the text typed into a text field back to the form set's earlier
  // entries when its items came from there.
  void FeedPredictiveTyping(TFieldFrame& frame);
  // The mouse at a page point (the view's events and the in-place
  // editor's): strokes of the highlighter, then the frames.
  void MousePressAt(TFramePoint point, Qt::MouseButton button, bool doubleClick);
  void MouseMoveAt(TFramePoint point, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, bool setCursor);
  void MouseReleaseAt(TFramePoint point, Qt::MouseButton button);
  // A left click on a field: the review-mark tool applies to it (true); on
  // the focused field a click beyond its text opens the editor's list, any
  // other arms the editor's second click and drag.
  bool FieldClicked(TBasicFrame& frame, TFramePoint point);
  // A right press on a field focuses it; on the focused field the editor's
  // drag stops.
  void FieldRightPress(TBasicFrame& frame);
  // A release on a frame: on the focused field the editor's drag stops.
  // True when the frame may open its link menu (an edit field only when
  // focused or when it cannot take the focus).
  bool FieldReleased(TBasicFrame& frame);
  // After the link menu the field it opened for is left: an entry the field
  // accepts is posted.
  void LeaveAfterLinkMenu(int32_t index, int32_t row);
  // The in-place editor's mouse: a point of the editor on the page, and
  // what the editor hands to the page.
  TFramePoint EditorPagePoint(QPoint local) const;
  void EditorMousePress(const QMouseEvent& event);
  void EditorMouseMove(const QMouseEvent& event);
  void EditorMouseRelease(const QMouseEvent& event);
  // The highlighter strokes and review marks drawn over the editor.
  void PaintOverEditor(QPainter& painter);
  // Ends the focused field's edit before its value is dragged; false when
  // the field is gone afterwards.
  bool LeaveForDrag();
  // The focused field reloaded and its editor re-configured after a write.
  void ReloadFocusedField(int32_t index, int32_t row);
  // The armed field fly-over's time ran out: the field, found again, shows
  // its hint and audit text or description, its note or its adding tape.
  static void FieldHoverExpired(void* browser);
  void ShowFieldFlyOver();
  // A page rectangle's part inside the view, in screen coordinates (empty: none).
  TFrameRect VisibleScreenRect(const TFrameRect& page);
  // Runs work that can reach the module; an exception is shown, never passed on.
  void Guarded(const std::function<void()>& work);
  // Takes the new scroll position, moving the field editor with the page.
  void MoveContentTo(TFramePoint scroll);

  std::unique_ptr<THTMLViewer> viewer_;
  TFieldNavigator navigator_;
  THighlighter highlighter_;
  TKBController* controller_ = nullptr;
  QObject* mainForm_ = nullptr;
  TFramePoint scroll_;
  int32_t scaleToWidth_ = 0;
  bool fitToWidth_ = false;
  int32_t zoom_ = 100;
  TKBViewerAdapter adapter_{*this};
  QString message_;
  std::string errorText_;
  int32_t color_ = kNoColor;
  QMenu* popupMenu_ = nullptr;
  TLinkMenu linkMenu_;
  const THTMLObject* linkObject_ = nullptr;
  std::optional<TPageObjectRecord> linkRecord_;
  std::vector<TPlugInLinkTarget> plugInLinks_;  // the plug-in items of the link menu, by Tag
  TBasicFrame* keyFrame_ = nullptr;             // the frame whose links the menu lists
  // A frame kept across layouts by (index, row); index -1: none.
  struct TFrameKey {
    int32_t Index = -1, Row = 0;
  };
  TFrameKey dragFrame_;   // the check frame a drag from the page starts from
  TFrameKey hoverField_;  // the field whose fly-over is armed
  // Whether a view point lies on the check frame the page's drag started from.
  bool OnDragFrame(const QPoint& at);
  bool takingFocus_ = false;
  TMenuBarKeys menuBarKeys_;    // the field stays focused while the menu bar has the keys
  bool editorHandOff_ = false;  // the focus moves between the browser and its own editor
  // The focus comes back from the editor before it hides (else it would leave the browser).
  void ReclaimFocusFromEditor();
  // The editor lost the focus to another window: the browser's own focus-out.
  void FocusLeftControl();
  // Whether the in-place editor sits on the frame.
  bool EditorOpenOn(const TBasicFrame& frame) const;
  // The page took the keyboard with a field focused: a field whose entry
  // was posted while it kept the focus (a command that commits the edit
  // before it runs) takes its editor back, and an open editor takes the keys.
  void ReopenEditor();
  THTMLEdit* editor_ = nullptr;  // a child widget
  // The focused field's text and flag word as the editor took them from the
  // return: leaving the field with both unchanged posts nothing.
  std::string entryText_;
  uint32_t entryFlags_ = 0;
  void RecordEntry(const TFieldFrame& frame, bool withFlags);
  // Escape in the editor: the field's stored value back, its refusal gone.
  void RestoreStoredValue();
  int rebuilding_ = 0;          // layouts under way: leaving a field posts nothing
  bool layoutPending_ = false;  // the page is set but not laid out (the control not yet shown)
  bool lineStepStale_ = false;  // laid out since the line step was last set
  int64_t reloadEpoch_ = 1;
  TFrameRect focusRect_;
  TFrameRect strokeStart_;  // a right-button press that may begin a stroke; empty: none
  bool stroking_ = false;
  QTimer revealTimer_;
  QTimer dragTimer_;
};
