// The field dialogs the fields feature offers the other features through
// the host (IFeatureHost::Service): the memo, the adding tape and the
// form's additional information of a page view's field. The interview's
// tasks and pop-up open them on the interview's own page view.
#pragma once

#include <string>

class IKBViewer;

// The tape's title when the main window or the interview pop-up opens it.
inline constexpr char kAdditionCaption[] = "Addition";

class IFieldDialogs {
 public:
  virtual ~IFieldDialogs() = default;
  // The memo of the viewer's focused field.
  virtual void EditMemo(IKBViewer& viewer) = 0;
  // The tape of the viewer's focused field, with descriptions; an empty
  // caption leaves the dialog's own ("Tape").
  virtual void EditTape(IKBViewer& viewer, const std::string& caption) = 0;
  // The additional information of the form the viewer shows, of the
  // viewer's client, owned by the window; nothing when the form has none.
  virtual void EnterAdditionalInformation(IKBViewer& viewer) = 0;
};
