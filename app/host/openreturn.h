// The return open in the main window as a feature reads it: the file, its
// client in front, the field being edited and the view in front. The
// window's feature host hands it out (IFeatureHost::Return).
#pragma once

#include <optional>

#include "app/viewer/view/kbviewer.h"

class IKBClient;
class IKBFile;

class IOpenReturn {
 public:
  virtual ~IOpenReturn() = default;

  // The return open in the window and its client in front; null without one.
  virtual IKBFile* OpenFile() = 0;
  virtual IKBClient* CurrentClient() = 0;
  // The field in front keeps its edit; False when it does not validate.
  virtual bool CommitField() = 0;
  // The position of the viewer of the tab in front; none without one.
  virtual std::optional<TPagePosition> FrontViewPosition() = 0;
};
