// THTMLBrowser: the control that shows one page of a form. It owns the page
// viewer (the root frame), lays the page out for its width at the zoom the
// page asks for, scrolls it, paints it at its scroll position with the focus
// rectangle and highlighter strokes on top, hands keys and clicks to the
// field navigation in page pixels, answers the messages the frames post to
// it on the program's message bus, and keeps the field that had the focus
// while it does not have the keyboard focus.
#pragma once

#include <QAbstractScrollArea>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>

#include "app/lib/qt/messagebus.h"
#include "app/viewer/browser/highlighter.h"
#include "app/viewer/browser/messages.h"
#include "app/viewer/browser/navhost.h"
#include "app/viewer/browser/navigator.h"
#include "app/viewer/view/htmlviewer.h"
#include "framework/module/ikbclient.h"

class TKBController;

class THTMLBrowser : public QAbstractScrollArea, public TMessageForm, public INavigationHost {
 public:
  static constexpr int32_t kMinimumSide = 60;
  static constexpr int32_t kDefaultSide = 80;

  explicit THTMLBrowser(QWidget* parent = nullptr);
  ~THTMLBrowser() override;

  THTMLViewer& Viewer() { return *viewer_; }
  TFieldNavigator& Navigator() { return navigator_; }

  // The page shown (not owned); null shows none.
  void SetHTMLData(THTMLData* data);
  THTMLData* HTMLData() const { return viewer_->Page(); }
  void SetController(TKBController* controller) { controller_ = controller; }
  void SetDialogMode(bool on) { viewer_->Settings.DialogMode = on; }
  int32_t ScaleToWidth() const { return scaleToWidth_; }
  void SetScaleToWidth(int32_t width);
  uint32_t ViewOptions() const { return viewer_->Settings.ViewOptions; }
  // Another value rebuilds the page; the same value changes nothing.
  void SetViewOptions(uint32_t options);
  void SetMessage(const QString& text);
  // The form that receives the main window's messages (0x240B); null: none.
  void SetMainForm(QObject* form) { mainForm_ = form; }

  int32_t ScrollX() const { return scroll_.X; }
  int32_t ScrollY() const { return scroll_.Y; }
  int32_t Zoom() const { return zoom_; }

  // Lays the page out for the view width and sets the scroll ranges.
  void UpdateLayout();
  // Lays the page out anew keeping the focused field.
  void Rebuild();
  // Re-reads the page's values after the return changed (rebuilds only when
  // conditions, loops, tables or variables changed).
  void Refresh();
  // Queues a reload of the focused field (0x2412); Refresh drops queued ones.
  void PostFocusedReload(bool reload);
  // The field editor's validation error: a fly-over, or a box with active validation.
  void ShowError(const std::string& text);
  // After a field value changed: the form's notice, inclusion and a
  // recalculation or a change broadcast.
  void NotifyChanged(bool changed, bool recalculate, const TQReference& ref);
  // Row commands on the focused field's table; nothing when refused.
  void AddRow();
  void InsertRow();
  void DeleteRow();
  // The focus rectangle of a frame in page coordinates (empty: none).
  void SetFocusRect(const TFrameRect& rect);
  // Form copy and paste over the clipboard.
  void CopyForm();
  void PasteForm();

  // The commands the main window may offer for a frame (Source 0 the
  // focused field, 1 the field that had the focus at the last key, 2 the
  // focused or remembered field): the client's capabilities and the page's.
  TClientCapabilities GetCommandState(int32_t source);

  THighlighter& Highlighter() { return highlighter_; }
  // Draws a mark around the fields (style 0 a tick, 2 an ellipse); non-zero
  // when nothing is drawn.
  int32_t HighlightFields(const std::vector<TFormRef>& fields, int32_t style);
  void ClearHighlighter();

  // The user's boxes; tests replace them.
  std::function<void(const QString&)> ShowInformation;
  std::function<void(const QString&)> ShowErrorBox;
  // F1 (false) or Shift+F1 (true) outside a dialog: the page's help.
  std::function<void(bool)> OnHelp;
  std::function<void()> OnFocusChange;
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
  void PostToOwner(uint32_t message, int64_t wParam, int64_t lParam) override;
  int64_t SendToMainForm(uint32_t message, int64_t wParam, int64_t lParam) override;
  void LeaveControl(bool forward) override;
  void FocusField() override {}
  void FocusChanged() override;
  void Remember(int32_t index, int32_t row) override { remembered_ = {index, row}; }
  bool ValidateEntry(TBasicFrame*, bool) override { return true; }
  void EndEdit(TBasicFrame*) override {}

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  struct TRemembered {
    int32_t Index = -1;
    int32_t Row = 0;
  };
  bool Interactive() const;
  void LockedWarning();
  void ScrollKey(int key);
  void StartDrag();
  TFramePoint PagePoint(const QMouseEvent& event) const;
  void AddStrokePoint(TFramePoint point, int32_t color);
  void RowCommand(int kind);
  // Runs work that can reach the module; an exception is shown, never passed on.
  void Guarded(const std::function<void()>& work);

  std::unique_ptr<THTMLViewer> viewer_;
  TFieldNavigator navigator_;
  THighlighter highlighter_;
  TKBController* controller_ = nullptr;
  QObject* mainForm_ = nullptr;
  TFramePoint scroll_;
  int32_t scaleToWidth_ = 0;
  int32_t zoom_ = 100;
  QString message_;
  std::string errorText_;
  TRemembered remembered_;
  TScrollMode pendingScrollMode_ = smWithContext;
  bool newPage_ = false;
  bool takingFocus_ = false;
  int64_t reloadEpoch_ = 1;
  TFrameRect focusRect_;
  TFrameRect strokeStart_;  // a right-button press that may begin a stroke; empty: none
  bool stroking_ = false;
  QTimer revealTimer_;
  QTimer dragTimer_;
};
