/*
 * Reads the focused field's text through BuiltFocusedViewer, so asking never builds a forms
 * viewer.
 */
#include "app/shell/window/qt/hostwindow.h"

#include "app/viewer/view/kbviewer.h"

std::string IHostWindow::FocusedFieldText(std::uint8_t kind) {
  std::string text;
  if (IKBViewer* viewer = BuiltFocusedViewer()) viewer->GetFocusedFieldText(kind, text);
  return text;
}
