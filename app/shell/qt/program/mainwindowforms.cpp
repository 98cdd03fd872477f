// The main window's commands on the forms: following the focused field's
// links (Open, Open list, the jump menu, the provincial link), the
// back-track menu and Delete form, with the tool bar's Back and Drill down
// buttons.
#include <QAction>
#include <QMenu>

#include "app/host/openflags.h"
#include "app/lib/events/qt/shortcutword.h"
#include "app/lib/text/qt/screentext.h"
#include "app/shell/commands/accelerators.h"
#include "app/shell/commands/maincommands.h"
#include "app/shell/commands/qt/commandstates.h"
#include "app/shell/commands/qt/menulayout.h"
#include "app/shell/commands/qt/toollayout.h"
#include "app/shell/features/qt/featureregistry.h"
#include "app/shell/forms/formmenus.h"
#include "app/shell/forms/formtabs.h"
#include "app/shell/forms/qt/forminfront.h"
#include "app/shell/forms/qt/formlinkmenus.h"
#include "app/shell/forms/qt/formtabhost.h"
#include "app/shell/layouts/qt/interviewhost.h"
#include "app/shell/modules/modulemanagerwithicons.h"
#include "app/shell/qt/program/mainwindow.h"
#include "app/shell/returns/qt/shelldialogs.h"
#include "app/viewer/view/links.h"
#include "framework/datamodel.h"
#include "framework/errors.h"
#include "framework/module/ikbclient.h"
#include "framework/module/ikbfile.h"
#include "framework/module/ikbformset.h"
#include "framework/module/ikblanguageset.h"
#include "framework/moduledef/formcaption.h"
#include "framework/moduledef/resourcelists.h"

// The tool bar's Back and Drill down buttons drop down their menus; the
// Form menu carries the same commands with their keys.
void TFrmFiscora2003Main::AddFormLinkCommands() {
  linkMenus_ = std::make_unique<TFormLinkMenus>(*this, *bar_, *tabs_, static_cast<IHostWindow&>(*this));
  states_->Track(TMainCommand::BackTrack, linkMenus_->BackButton());
  states_->Track(TMainCommand::DrillDown, linkMenus_->DrillDownButton());

  const auto add = [this](const char* name, const char* caption, QKeySequence key, std::function<void()> run,
                          TMainCommand state) {
    AddWindowCommand(OwnCommand(kFormMenu, name, caption, key, std::move(run)), state);
  };
  add(
      kFormOpenLinkCommand, "&Open", QKeySequence(Qt::Key_F6), [this] { linkMenus_->OpenFieldLink(kFieldLinkForm); },
      TMainCommand::OpenLink);
  add(
      kFormOpenListCommand, "Open &list", QKeySequence(Qt::SHIFT | Qt::Key_F6),
      [this] { linkMenus_->DropDownJumpMenu(); }, TMainCommand::OpenList);
  add(
      kFormProvincialCommand, "Pro&vincial", QKeySequence(Qt::SHIFT | Qt::Key_F5),
      [this] { linkMenus_->OpenFieldLink(kFieldLinkCrossReference); }, TMainCommand::Provincial);
  add(
      kFormDeleteCommand, "&Delete form", {}, [this] { DeleteFormInFront(); }, TMainCommand::DeleteForm);
  add(
      kFormNextCopyCommand, "Ne&xt copy", {}, [this] { tabs_->NextFormCopy(true); }, TMainCommand::NextForm);
  add(
      kFormPreviousCopyCommand, "Previous cop&y", {}, [this] { tabs_->NextFormCopy(false); },
      TMainCommand::PreviousForm);
}

// Each shortcut of the module that makes returns goes after the Form
// menu's other commands, its caption given a letter none of them has. Its
// key works in every layout, the Form menu shown or not.
void TFrmFiscora2003Main::AddModuleShortCuts() {
  const com::ComPtr<IKBFormSet> forms = manager_->GetCurrentModule(kModulePurposeFiles).As<IKBFormSet>();
  IKBLanguageSet* language = forms ? forms->GetLanguageSet(kFirstLanguageSet, true) : nullptr;
  TShortCutList* shortCuts = language != nullptr ? language->GetShortCuts() : nullptr;
  if (shortCuts == nullptr) return;
  std::string taken;
  for (QAction* command : features_->InMenu(kFormMenu))
    if (const char letter = AcceleratorLetter(Cp1252Text(command->text())); letter != 0) taken += letter;
  for (int i = 0; i < shortCuts->Count(); ++i) {
    const TShortCutRecord& shortCut = *shortCuts->Items(i);
    const std::string caption = WithAcceleratorLetter(shortCut.Caption, taken);
    if (const char letter = AcceleratorLetter(caption); letter != 0) taken += letter;
    const std::string name = kFormShortCutCommand + std::to_string(i);
    const std::int16_t formNo = shortCut.FormNo;
    TFeatureCommand command = OwnCommand(kFormMenu, name.c_str(), caption.c_str(),
                                         ShortCutWordKeys(static_cast<std::uint16_t>(shortCut.ShortCut)),
                                         [this, formNo] { OpenShortCutForm(formNo); });
    command.WindowKey = true;
    AddWindowCommand(std::move(command), TMainCommand::Navigator);
  }
}

// The form comes to the front of the client shown; a layout without the
// forms gives way to the forms layout, so the form is seen.
void TFrmFiscora2003Main::OpenShortCutForm(std::int16_t formNo) {
  if (commands_->CurrentClient() == nullptr) return;
  if (!LayoutShowsForms(interview_->Layouts().LayoutIndex())) interview_->SetLayoutMode(kLayoutForms);
  TPagePosition form;
  form.FormNo = formNo;
  tabs_->PushBackTrack();
  tabs_->OpenForm(form, kOpenToFront | kOpenFocus);
}

// Asks with the forms that go with the copy in front; Yes has the client
// delete them, and its notices close and renumber the tabs.
void TFrmFiscora2003Main::DeleteFormInFront() {
  IKBClient* client = commands_->CurrentClient();
  if (client == nullptr) return;
  const std::optional<TPagePosition> front = formInFront_->Position();
  if (!front) return;
  const TPagePosition shown = *front;
  IKBFormSet* formSet = client->GetFormSet();
  TFormInformationAbstract* definition = client->GetFormDef(shown.FormNo);
  if (formSet == nullptr || definition == nullptr) return;
  std::vector<std::string> captions;
  for (const std::int16_t formNo :
       FormsDeletedWith(formSet->GetCombinations(), definition->GetGroupId(), shown.FormNo)) {
    TPagePosition form = shown;
    form.FormNo = formNo;
    captions.push_back(
        FormCopyCaption(tabHost_->FormCaption(kCaptionTitle, form), tabHost_->FormCaption(kCaptionShortName, form)));
  }
  if (!dialogs_->AskYesNo(DeleteFormsQuestion(captions))) return;
  TFormRef copy;
  copy.FormNo = shown.FormNo;
  copy.SlipNo = static_cast<std::int16_t>(shown.Slip);
  client->DeleteFormCopyByNo(copy);
}
