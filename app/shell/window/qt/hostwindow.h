// What the main window's feature host asks of the window beyond the return
// session's questions: the form in front, the focused viewer, the edit to
// commit and
// the status bar's monitors.
#pragma once

#include <cstdint>
#include <string>

#include "app/shell/returns/qt/returnsession.h"

class IFormInFront;
class IKBViewer;

class IHostWindow : public ISessionWindow {
 public:
  // The form in front of the form tabs: the one owner that answers for it.
  virtual IFormInFront& FormInFront() = 0;
  // The viewer whose field has the focus: the interview pane's while it has
  // the focus, else the form in front's (a forms viewer not built yet is
  // built); null without one.
  virtual IKBViewer* FocusedViewer() = 0;
  // FocusedViewer for the edit in front: null for a forms viewer not built
  // yet, which is left so.
  virtual IKBViewer* BuiltFocusedViewer() = 0;
  // The field being edited keeps its edit; False when it may not.
  virtual bool CommitEdit() = 0;
  // The status bar's monitors follow the focused field.
  virtual void RefreshMonitors(bool highlight) = 0;

  // The focused field's text of the kind in the viewer in front (the
  // interview's first); empty without a viewer.
  std::string FocusedFieldText(std::uint8_t kind);
};
