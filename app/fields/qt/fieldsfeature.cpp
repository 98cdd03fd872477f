/*
 * Puts the memo, addition and additional-information commands on the Edit menu and offers the same
 * dialogs, with the pick list, to the host as interfaces. RegisterFieldsFeature builds the feature
 * from the host's services, lets it register itself and then hands it to the host to keep. The
 * command callbacks hold the feature's this pointer, so the feature must outlive them. Whether a
 * command is enabled, checked or shown is read from the feature state passed in, not remembered
 * here.
 */
#include "app/fields/qt/fieldsfeature.h"

#include <filesystem>
#include <memory>

#include "app/fields/qt/dlgpicklist.h"
#include "app/fields/qt/fieldcommands.h"
#include "app/fields/qt/reviewmarkfontinstall.h"
#include "app/host/editcommands.h"
#include "app/host/featurenames.h"
#include "app/host/focusedfield.h"
#include "app/host/forminfront.h"
#include "framework/module/commandelements.h"

namespace ce = command_element;

namespace {

// A command on the Edit menu whose key works however the window is laid out.
TFeatureCommand FieldCommand(const char* name, const char* caption, const QKeySequence& key,
                             std::function<void()> run) {
  TFeatureCommand command = MenuCommand(kEditMenu, name, caption, std::move(run));
  command.Shortcut = key;
  command.WindowKey = true;
  return command;
}

// Enabled while the focused field takes it, checked while it holds one.
void FollowElements(TFeatureCommand& command, std::int32_t takes, std::int32_t holds) {
  // The lambdas copy the two element numbers, because they are called after this function has
  // returned.
  command.Checkable = true;
  command.Enabled = [takes](const TFeatureState& state) { return state.Commands.Has(takes); };
  command.Checked = [holds](const TFeatureState& state) { return state.Commands.Has(holds); };
}

}  // namespace

void TFieldsFeature::Register(IFeatureHost& host) {
  // The focused viewer is looked up when the command runs, not here, so the command follows the
  // focus.
  TFeatureCommand memo = FieldCommand(kEditMemoCommand, "&Memo", QKeySequence(Qt::Key_F8),
                                      [this] { EditAttachMemo(field_.FocusedViewer()); });
  FollowElements(memo, ce::kMemo, ce::kMemoAttached);
  host.AddCommand(std::move(memo));

  TFeatureCommand addition = FieldCommand(kEditAdditionCommand, "A&ddition", QKeySequence(Qt::CTRL | Qt::Key_F8),
                                          [this] { EditAttachTape(field_.FocusedViewer(), kAdditionCaption); });
  FollowElements(addition, ce::kAddition, ce::kAdditionAttached);
  host.AddCommand(std::move(addition));

  TFeatureCommand information = FieldCommand(kEditAdditionalInfoCommand, "Enter additional &information", {},
                                             [this] { ::EnterAdditionalInformation(&window_, front_.Viewer()); });
  // Hidden instead of greyed out when the form has no such field, and therefore not passed through
  // FollowElements.
  information.Shown = [](const TFeatureState& state) { return state.Commands.Has(ce::kAdditionalInfo); };
  host.AddCommand(std::move(information));

  host.Offer<IFieldDialogs>(this);
  host.Offer<IListPicker>(this);
}

void TFieldsFeature::EditMemo(IKBViewer& viewer) { EditAttachMemo(&viewer); }

void TFieldsFeature::EditTape(IKBViewer& viewer, const std::string& caption) { EditAttachTape(&viewer, caption); }

// The leading :: is needed: without it the name would find this member, which takes one argument,
// instead of the free function.
void TFieldsFeature::EnterAdditionalInformation(IKBViewer& viewer) { ::EnterAdditionalInformation(&window_, &viewer); }

bool TFieldsFeature::PickFromList(const TStringList& items, std::string& code) {
  return PickFromListDialog(&window_, items, code);
}

void RegisterFieldsFeature(IFeatureHost& host) {
  IFocusedField* field = host.Service<IFocusedField>();
  // The feature stores the field as a reference, so a null service has to be turned away before it
  // is built.
  if (field == nullptr) return;
  auto feature = std::make_unique<TFieldsFeature>(*field, host.FormInFront(), host.Window());
  feature->Register(host);
  // Moving the unique_ptr does not move the object, so the pointers handed out by Register stay
  // valid.
  host.Keep(std::move(feature));
}

void InstallReviewMarkFont(const std::string& programFolder) {
  InstallFontFile(kReviewMarkFace, (std::filesystem::path(programFolder) / kReviewMarkFontFile).string());
}

TFeatureRegistration FieldsFeature() { return {{kFieldsFeature, {}}, RegisterFieldsFeature}; }
