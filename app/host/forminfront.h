// The form in front of the main window's form tabs, as the window's parts
// and the features ask for it: one owner answers (the window's), handed
// out by the feature host (IFeatureHost::FormInFront).
#pragma once

#include <functional>
#include <optional>

#include "app/viewer/view/kbviewer.h"

class THTMLBrowser;

class IFormInFront {
 public:
  virtual ~IFormInFront() = default;

  // The form, copy and view flags shown, with the place on the page; none
  // without a tab in front.
  virtual std::optional<TPagePosition> Position() = 0;
  // The page viewer in front (a form's or a schedule page's), a forms
  // viewer not built yet being built first; null without one.
  virtual IKBViewer* Viewer() = 0;
  // Viewer for what only reads or ends the viewer's state (its edit, the
  // commands' states): null for a forms viewer not built yet (a form the
  // layout hides), which is left so.
  virtual IKBViewer* BuiltViewer() = 0;
  // The page browser of a form in front, built first; null for none or a
  // schedule page.
  virtual THTMLBrowser* Browser() = 0;
  // The help link of the form's page in front, where the layout shows the
  // page; none when no form shows.
  virtual std::optional<TXRefAndFlags> ShownHelpLink() = 0;
  // The view in front takes the focus.
  virtual void Focus() = 0;
  // Marks the viewer in front (the interview's highlights and stopping
  // place): now, or when it is built for a form the layout hides, the last
  // marks asked for then being the ones it takes; nothing without one.
  virtual void Mark(std::function<void(IKBViewer&)> marks) = 0;
};
