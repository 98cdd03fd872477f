// The field dialogs in the main window: the Edit menu's Memo (F8) and
// Addition (Ctrl+F8) on the focused field, checked while it has a memo or
// an addition tape, and "Enter additional information" on the form in
// front, shown while that form has an additional-information field. Their
// keys work from anywhere in the window, with the menu bar shown or not.
// The field comes through the host (IFocusedField), the form in front
// too (IFormInFront). The feature offers the
// other features the field dialogs (IFieldDialogs) and the module's host
// services the selection dialog (IListPicker).
#pragma once

#include <string>

#include "app/host/featurehost.h"
#include "app/host/fielddialogs.h"
#include "app/host/listpicker.h"

class IFocusedField;
class IFormInFront;

class TFieldsFeature : public IFeature, public IFieldDialogs, public IListPicker {
 public:
  TFieldsFeature(IFocusedField& field, IFormInFront& front, QWidget& window)
      : field_(field), front_(front), window_(window) {}

  // Adds the three commands to the host and offers the dialogs.
  void Register(IFeatureHost& host);

  // IFieldDialogs
  void EditMemo(IKBViewer& viewer) override;
  void EditTape(IKBViewer& viewer, const std::string& caption) override;
  void EnterAdditionalInformation(IKBViewer& viewer) override;
  // IListPicker
  bool PickFromList(const TStringList& items, std::string& code) override;

 private:
  IFocusedField& field_;
  IFormInFront& front_;
  QWidget& window_;
};

// Keeps the feature on the host; nothing when the host offers no focused field.
void RegisterFieldsFeature(IFeatureHost& host);

// The review-mark font at start, the file in the program's folder, for this
// user when no installed family has its name.
void InstallReviewMarkFont(const std::string& programFolder);

// The feature as the program is composed of it: the field dialogs need no other feature.
TFeatureRegistration FieldsFeature();
