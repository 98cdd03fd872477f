// The field dialogs in the main window: the Edit menu's Memo (F8) and
// Addition (Ctrl+F8) on the focused field, checked while it has a memo or
// an addition tape, and "Enter additional information" on the form in
// front, shown while that form has an additional-information field. Their
// keys work from anywhere in the window, with the menu bar shown or not.
// The field comes through the host (IFocusedField).
#pragma once

#include "app/host/featurehost.h"

class IFocusedField;

class TFieldsFeature : public IFeature {
 public:
  explicit TFieldsFeature(IFocusedField& field) : field_(field) {}

  // Adds the three commands to the host.
  void Register(IFeatureHost& host);

 private:
  IFocusedField& field_;
};

// Keeps the feature on the host; nothing when the host offers no focused field.
void RegisterFieldsFeature(IFeatureHost& host);
