// THTMLBrowser as the control under the page view interface: the field
// focus, scrolling, commands, colours and the clipboard text the interface
// asks of it.
#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <exception>
#include <memory>

#include "app/lib/text/qt/screentext.h"
#include "app/viewer/browser/htmlbrowser.h"
#include "app/viewer/browser/htmledit.h"
#include "app/viewer/frames/fieldframe.h"
#include "framework/module/ikbclient.h"
#include "framework/pageformat/pagedata.h"
#include "framework/pageformat/pagefield.h"

bool THTMLBrowser::SetFocusFrame(TBasicFrame* frame, int32_t scrollMode, bool showError) {
  const auto mode = static_cast<TScrollMode>(scrollMode >= smNone && scrollMode <= smWithContext ? scrollMode : smNone);
  bool done = false;
  Guarded([&] { done = navigator_.SetFocusFrame(frame, mode, showError); });
  return done;
}

TBasicFrame* THTMLBrowser::NextInOrder(TBasicFrame* frame) {
  EnsureLaidOut();
  const TCursorMatrix& matrix = viewer_->CursorMatrix;
  return ::NextInOrder(matrix, frame, frame && frame->CanFocus() ? sdSelf : sdForward, true);
}

// The field the first layout's new page remembers (see UpdateLayout) and
// that the page view interface then gives as its focused field. A form
// viewer's fields take the focus by their definition alone (shown only, or
// a spouse's box without a spouse, they do not): the first is read from the
// page's objects in their order, without laying the page out. A viewer that
// greys fields out by the return's flags lays the page out (without its
// fonts) to see which ones.
bool THTMLBrowser::FirstFieldBeforeLayout(TQReference& ref) {
  if (!layoutPending_) return false;
  if (!viewer_->HasOption(voAllowDisabledText)) {
    if (const THTMLData* page = viewer_->Page()) FirstFieldOfPage(*page, viewer_->Client(), ref);
    return viewer_->Page() != nullptr;
  }
  try {
    if (!ScaleForPage()) return false;
    viewer_->ReadLayoutWithoutFonts(viewport(), ViewWidth(), [&ref](THTMLViewer& laidOut) {
      TBasicFrame* first = ::NextInOrder(laidOut.CursorMatrix, nullptr, sdForward, true);
      TBasicFrame* remembered = first ? laidOut.FindFrame(first->Index, 0, kExactFrameIndex) : nullptr;
      if (auto* field = dynamic_cast<TBasicFieldFrame*>(remembered)) ref = field->FieldRef;
    });
    return true;
  } catch (const std::exception&) {
    return false;  // the layout itself will meet the fault and show it
  }
}

bool THTMLBrowser::MenuBarHoldsKeys() const {
  return menuBarKeys_.Holding() || (editor_ != nullptr && editor_->MenuBarHoldsKeys());
}

namespace {

// Whether the page object is a field a form viewer's first layout may focus.
bool TakesFirstFocus(const THTMLObject& object, IKBClient* client) {
  const auto* field = dynamic_cast<const THTMLField*>(&object);
  if (field == nullptr || field->Definition.DisplayOption == kDisplayOptionNoFocus) return false;
  return (field->FieldRef.Kind & kQRefSpouse) == 0 || (client != nullptr && client->GetSpouse() != nullptr);
}

}  // namespace

void THTMLBrowser::FirstFieldOfPage(const THTMLData& page, IKBClient* client, TQReference& ref) {
  for (int32_t index = 0; index < page.Count(); ++index) {
    if (!TakesFirstFocus(*page.Object(index), client)) continue;
    ref = static_cast<const THTMLField*>(page.Object(index))->FieldRef;
    return;
  }
}

void THTMLBrowser::FirstFieldOfPageStream(TKBFiler& filer, IKBClient* client, TQReference& ref) {
  const std::unique_ptr<THTMLObject> field =
      THTMLData::FindObject(filer, [client](const THTMLObject& object) { return TakesFirstFocus(object, client); });
  if (field != nullptr) ref = static_cast<const THTMLField&>(*field).FieldRef;
}

void THTMLBrowser::TakeKeyboardFocus() {
  if (HasKeyboardFocus()) return;
  setFocusPolicy(Qt::StrongFocus);
  setFocus(Qt::OtherFocusReason);
}

void THTMLBrowser::FrameAction(TBasicFrame& frame, TFrameAction action) {
  // Leaving posts the entry. The switches and Undo act on the focused
  // field, as their keys do: F2, Ctrl+F2 and Alt+Backspace, the Edit menu
  // and the pop-up come here. An entry the field refuses is never posted:
  // it stays in the editor as typed.
  if (action == TFrameAction::Leave) {
    if (ValidateEntry(&frame, false)) Guarded([&] { EndEdit(&frame); });
    return;
  }
  if (&frame != viewer_->FocusedFrame) return;
  switch (action) {
    case TFrameAction::Override: OverrideField(); break;
    case TFrameAction::FormatOverride: FormatOverrideField(); break;
    case TFrameAction::Undo: UndoField(); break;
    default: break;
  }
}

int32_t THTMLBrowser::ValidateEntry(TBasicFrame& frame, int32_t showError) {
  const bool accepted = ValidateEntry(&frame, showError != 0);
  // A command refused for the entry gives the keyboard back to it.
  if (!accepted && showError != 0 && EditorOpenOn(frame) && !editor_->hasFocus()) {
    editorHandOff_ = true;
    editor_->setFocus(Qt::OtherFocusReason);
    editorHandOff_ = false;
  }
  return accepted ? 1 : 0;
}

void THTMLBrowser::ValueStored(TBasicFrame& frame) {
  auto* field = dynamic_cast<TBasicFieldFrame*>(&frame);
  if (!field) return;
  const TQReference ref = field->FieldRef;
  const bool recalculate = (field->Field().Definition.Flags & kFieldFlagRecalculate) != 0;
  Guarded([&] {
    field->LoadData();
    // The editor over the field shows the new value: what it posts when the
    // user leaves the field is that value, not the entry it held before.
    UpdateEditor();
    // A value the return takes as entered is an entry like a typed one: the
    // form is included, and the return recalculated when the field asks.
    if (field->FlagWord & ffEnteredSinceStart) NotifyChanged(true, recalculate, ref);
  });
}

void THTMLBrowser::Invalidate() { viewport()->update(); }

TFrameRect THTMLBrowser::ScreenRect(TBasicFrame& frame) { return VisibleScreenRect(frame.GetPageRect()); }

TFrameRect THTMLBrowser::VisibleScreenRect(const TFrameRect& page) {
  const QRect view =
      QRect(page.Left - scroll_.X, page.Top - scroll_.Y, page.Width(), page.Height()).intersected(viewport()->rect());
  if (view.isEmpty()) return {};
  const QPoint topLeft = viewport()->mapToGlobal(view.topLeft());
  return {topLeft.x(), topLeft.y(), topLeft.x() + view.width(), topLeft.y() + view.height()};
}

void THTMLBrowser::UpdateCursor() {
  const QPoint at = viewport()->mapFromGlobal(QCursor::pos());
  Guarded([&] {
    if (!viewer_->Page()) return;
    const TFramePoint point = viewer_->PageToFrame({at.x() + scroll_.X, at.y() + scroll_.Y});
    viewport()->setCursor(CursorShape(viewer_->GetCursor(0, point)));
  });
}

void THTMLBrowser::ExecuteCommand(int32_t command, int32_t param) {
  EnsureLaidOut();
  if (command < 0 || command > UINT16_MAX) return;
  Guarded([&] { navigator_.ExecuteCommand(static_cast<uint16_t>(command), param); });
}

void THTMLBrowser::SetClipboardText(const std::string& text) { QApplication::clipboard()->setText(ScreenText(text)); }

void THTMLBrowser::SetColor(TControlColor which, int32_t value) {
  TBrowserColors& colors = viewer_->Settings.BrowserColors;
  switch (which) {
    case TControlColor::Background: color_ = value; break;
    case TControlColor::BackHighlight: colors.BackHighlight = value; break;
    case TControlColor::BarTitle: colors.BarTitle = value; break;
    case TControlColor::BarTitleText: colors.BarTitleText = value; break;
  }
  viewport()->update();
}
