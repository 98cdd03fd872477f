// The return open in the main window as a feature reads it: the file, its
// client in front and the field being edited. The window's feature host
// hands it out (IFeatureHost::Return).
#pragma once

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
};
