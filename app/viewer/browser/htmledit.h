// THTMLEdit: the browser's one in-place editor. The focused field frame
// places it over its text area and configures it for the field; the editor
// keeps the frame it edits, asks it before an editing command may change a
// read-only value (the automatic override), copies the field's reference
// text, turns a second click soon after the one that gave the focus into a
// double click (which follows the field's link when the viewer asks for
// that), maps the ditto and keypad-plus keys of number fields, drags the
// field's value with its reference text and takes another editor's value
// dropped on it. Its mouse goes on to the page (highlighter strokes, the
// field's fly-over and link menu), and the page's strokes and review marks
// are drawn over its text.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "app/lib/entry/qt/editwidget.h"
#include "app/viewer/browser/htmldrag.h"
#include "app/viewer/browser/menubarkeys.h"

class TFieldFrame;
class THTMLViewer;

// The form the editor's model belongs to. It is made before the widget and
// marked as loading, so the model's window is made before the editor joins
// the browser's controller.
struct THTMLEditForm {
  THTMLEditForm() { EditForm.SetLoading(true); }
  TKBForm EditForm;
};

class THTMLEdit : private THTMLEditForm, public TEditWidget {
 public:
  // Virtual-key codes the editor maps itself.
  static constexpr std::uint8_t kDittoKey = 0xC0;
  static constexpr std::uint8_t kEqualsKey = 0xBB;
  static constexpr std::uint16_t kDittoCommand = 99;
  static constexpr const char* kOverrideSound = "OVERRIDECLICK";

  // The editor joins the browser's controller.
  THTMLEdit(TKBController& controller, THTMLViewer& viewer, QWidget* parent);

  // The field frame being edited (not owned); null until the first focus
  // and after the page is rebuilt.
  TFieldFrame* Frame = nullptr;
  // A left click on the focused frame sets it to the click's time plus the
  // double-click interval; a press before it counts as a double click.
  std::uint64_t ClickDeadline = 0;
  // The text field's items are the form set's earlier entries: the text
  // typed is fed back when the field is left.
  bool PredictiveList = false;

  // What the editor asks of its owner: posting the frame with a flag word
  // (true when the value counts as entered), playing a named sound without
  // waiting, the locked-return check of a refused edit, the ditto command
  // and the keypad-plus message of number fields.
  std::function<bool(TFieldFrame&, std::uint32_t flags)> PostFrame;
  std::function<void(const std::string& sound)> PlaySound;
  std::function<void()> OnLockedCheck;
  std::function<void()> OnEqualsKey;
  // Keys that move between fields or leave the page go to the browser
  // (true when it took the key); the focus going to another widget is told.
  std::function<bool(QKeyEvent& key)> OnNavigationKey;
  std::function<void(QWidget* next)> OnFocusLost;
  // A double click with voDoubleClickOpensLinks: follow the field's link.
  std::function<void()> OnFollowLink;
  // Before a drag starts the field's edit ends (the typed value is
  // posted); false when the field is gone and nothing may be dragged.
  std::function<bool()> OnStartDrag;
  // Another editor's value was dropped here: the browser takes the focus.
  std::function<void()> OnValueDropped;
  // The mouse handed to the page: presses (before the entry control's
  // handling), moves and releases; a right-button release ends a stroke or
  // opens the field's link menu there. Painting over the text: the page's
  // highlighter strokes and review marks.
  std::function<void(const QMouseEvent&)> OnMousePress;
  std::function<void(const QMouseEvent&)> OnMouseMove;
  std::function<void(const QMouseEvent&)> OnMouseRelease;
  std::function<void(QPainter&)> OnPaintExtra;
  // The menu key: the field's link menu just below the editor.
  std::function<void()> OnPopupKey;
  // A left press with a review-mark tool applies the tool to the field
  // (true: done, the editor does nothing more).
  std::function<bool()> OnReviewTool;
  // After each change of the text (the instant update of other views).
  std::function<void()> OnTextChanged;

  // May a read-only value be edited now (the field's automatic override)?
  // Allowed comes in as the entry control's default (true for a paste).
  void AllowReadOnlyEdit(bool& allow);
  // Whether an edit of the read-only figure would override it first (and
  // so be taken): an overridable figure not yet overridden, when the edit
  // is granted anyway (a paste) or the viewer overrides automatically.
  bool OverridesToEdit(bool granted) const;
  // The field's reference text (its alias), empty without a frame.
  std::string CopyText() const;
  // The drag object of the field's value, the mouse at Mouse (editor
  // coordinates; limited to the images).
  THTMLDragObject MakeDragObject(QPoint mouse) const;
  // A left click on the focused field: the next press before the
  // double-click interval ends counts as a double click, and with
  // eoAllowDrag the drag timer runs.
  void ArmClick();
  void StopDragTimer();
  THTMLViewer& Viewer() const { return viewer_; }
  // The clock the click deadline compares with (milliseconds; tests set it).
  std::function<std::uint64_t()> Now;
  // The page control the editor works in (its form): the focus going to a
  // widget outside it leaves the field, which the page checks itself.
  const QWidget* Page = nullptr;

  // Whether the menu bar holds the keys that were the editor's.
  bool MenuBarHoldsKeys() const { return menuBarKeys_.Holding(); }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void PaintExtra(QPainter& painter) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  Qt::DropAction ExecDrag(QDrag& drag) override;
  bool LeavesForm(const QWidget* next) const override;

 private:
  // The double-click state of a left press: the field's link with the option.
  void DoubleClicked(QMouseEvent* event);
  // Another editor's drag (this editor's own is refused).
  const THTMLDragObject* ForeignDrag(const QMimeData* data) const;

  THTMLViewer& viewer_;
  QPoint pressAt_;  // where the last press was, the drag's hot spot
  TMenuBarKeys menuBarKeys_;
};
