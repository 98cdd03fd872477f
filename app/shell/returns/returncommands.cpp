/*
 * Carries out the main window's commands on the one open return: opening, creating, bringing
 * forward, importing, saving and closing. The paths that put another return in place first go
 * through CloseOpenFile, which commits the pending edit and asks the user; a refusal there ends
 * the command with the old return still open. The new file is then stored in file_, and
 * ShowOpenFile sets the client, opens the form tabs and tells the forms and the window. client_
 * follows file_: it is set when the return is shown and cleared when it closes.
 */
#include "app/shell/returns/returncommands.h"

#include <algorithm>

#include "app/lib/text/clientname.h"
#include "app/shell/returns/filenotices.h"
#include "base/asciichar.h"
#include "base/stringlist.h"
#include "base/strutil.h"
#include "framework/array1d.h"
#include "framework/module/ikbcarryforwardwarnings.h"
#include "framework/module/ikbclient.h"
#include "framework/module/ikbformset.h"
#include "framework/variantstream.h"
#include "platform/cp1252.h"

namespace {

// The placeholders are filled in order: file name, module description, client; the recovered form
// adds the copy's name as a fourth.
constexpr char kSaveQuestion[] = "Save file %s\r\n\r\n(%s for %s)?";
constexpr char kRecoveredSaveQuestion[] =
    "Save file %s\r\n\r\n(%s for %s)?\r\n\r\nThis return was recovered from its autosave copy %s. "
    "No discards the recovered copy and the changes it holds.";
constexpr char kCloseQuestion[] = "Close %s for %s?";
constexpr char kOpeningWarnings[] =
    "Some of the return could not be read as it was saved and was left out. Check these forms before you file "
    "the return:";
constexpr char kOpenTitle[] = "Open file";
constexpr char kBringForwardTitle[] = "Bring forward file";
constexpr char kImportTitle[] = "Import file";
constexpr char kSaveTitle[] = "Save %s";
constexpr char16_t kPreviousYearDescription[] = u"Fiscora 2002 files";
constexpr char16_t kPreviousYearPattern[] = u"*.TAX";
constexpr char16_t kPreviousYearExtension[] = u"TAX";
constexpr char kCarriedWithWarnings[] =
    "Last year's file %s was brought forward, but these lines of it do not read as such a file is laid out. "
    "Each was read as it says: check what came from them.";

// Each value takes the first "%s" left, so the values must come in the text's order: {"Form A",
// "Ann"} turns "Close %s for %s?" into "Close Form A for Ann?". Values beyond the last placeholder
// are dropped.
std::string Fill(std::string text, std::initializer_list<std::string> values) {
  for (const std::string& value : values) {
    const auto at = text.find("%s");
    if (at == std::string::npos) break;
    text.replace(at, 2, value);
  }
  return text;
}

std::u16string WithoutLeadingDot(const std::u16string& extension) {
  return !extension.empty() && extension.front() == u'.' ? extension.substr(1) : extension;
}

bool IsSeparator(char16_t c) { return c == u'/' || c == u'\\'; }

// The dot stays in the result and is looked for in the file name alone: "/a.b/c" has no extension,
// "/a.b/c.TAX" has ".TAX".
std::u16string ExtensionOf(const std::u16string& fileName) {
  const std::u16string name = FileNamePart(fileName);
  const auto dot = name.rfind(u'.');
  return dot == std::u16string::npos ? std::u16string() : name.substr(dot);
}

}  // namespace

// Counting i down to 1 and reading i - 1 keeps the unsigned index from wrapping. In "ab/c" the
// separator is found at i = 3, and substr(3) gives "c"; a path that ends in a separator gives an
// empty name.
std::u16string FileNamePart(const std::u16string& path) {
  for (std::size_t i = path.size(); i > 0; --i) {
    if (IsSeparator(path[i - 1])) return path.substr(i);
  }
  return path;
}

std::u16string FolderPart(const std::u16string& path) {
  for (std::size_t i = path.size(); i > 0; --i) {
    if (IsSeparator(path[i - 1])) return path.substr(0, i - 1);
  }
  return {};
}

// "*.TAX" becomes "*.TAX;*.tax", while "*.123" appears once because both cases are equal. Listing
// both lets a chooser that matches case exactly show either. Empty patterns are dropped, and
// characters outside ASCII are kept as they are, since the cast to char would cut them off.
std::u16string BothCasesPatterns(const std::u16string& patterns) {
  std::u16string result;
  std::size_t start = 0;
  while (start <= patterns.size()) {
    const auto end = std::min(patterns.find(u';', start), patterns.size());
    const std::u16string pattern = patterns.substr(start, end - start);
    std::u16string upper = pattern;
    std::u16string lower = pattern;
    for (char16_t& c : upper) c = c < 128 ? static_cast<char16_t>(AsciiUpper(static_cast<char>(c))) : c;
    for (char16_t& c : lower) c = c < 128 ? static_cast<char16_t>(AsciiLower(static_cast<char>(c))) : c;
    if (!pattern.empty()) {
      if (!result.empty()) result += u';';
      result += upper;
      if (lower != upper) result += u';' + lower;
    }
    start = end + 1;
  }
  return result;
}

// "Returns (*.TAX)|*.TAX;*.tax" becomes "Returns (*.TAX *.tax)": the description's own bracketed
// part goes, so the patterns are not shown twice. Text without a '|' is returned unchanged.
std::u16string ShownFilter(const std::u16string& filter) {
  const std::size_t bar = filter.find(u'|');
  if (bar == std::u16string::npos) return filter;
  std::u16string description = filter.substr(0, bar);
  if (!description.empty() && description.back() == u')') {
    const std::size_t open = description.rfind(u'(');
    if (open != std::u16string::npos) description.erase(open);
  }
  while (!description.empty() && description.back() == u' ') description.pop_back();
  std::u16string patterns = filter.substr(bar + 1);
  std::replace(patterns.begin(), patterns.end(), u';', u' ');
  return description + u" (" + patterns + u')';
}

std::u16string TReturnCommands::DialogFolder(IKBManifest* module) {
  const std::u16string folder = module != nullptr ? module->GetFileDirectoryPath() : std::u16string();
  return folder.empty() ? window_.DocumentsFolder() : folder;
}

// Needs an open file, which CloseOpenFile checks first. Yes answers with the result of the save,
// so a file chooser cancelled there keeps the return open; No lets the close go on with the
// changes unsaved. An unmodified return gets the plain close question.
bool TReturnCommands::AskToClose() {
  IKBModule* module = file_->GetModule();
  const std::string description = module != nullptr ? WideToUtf8(module->GetFileDescription()) : std::string();
  const std::string client = ReturnNameForUser(file_->GetDisplayName());
  if (file_->Get_ModifiedSinceSave() != 0) {
    const std::string name = WideToUtf8(FileNamePart(file_->SuggestFileName()));
    const std::string question =
        recoveredFrom_.empty()
            ? Fill(kSaveQuestion, {name, description, client})
            : Fill(kRecoveredSaveQuestion, {name, description, client, WideToUtf8(FileNamePart(recoveredFrom_))});
    switch (window_.AskSave(question)) {
      case TSaveAnswer::Yes: return SaveReturn(false);
      case TSaveAnswer::No: return true;
      case TSaveAnswer::Cancel: return false;
    }
  }
  return window_.AskClose(Fill(kCloseQuestion, {description, client}));
}

bool TReturnCommands::CloseOpenFile() {
  // The pending edit is committed before AskToClose reads the modified flag, and a refused edit
  // stops the close.
  if (!window_.CommitEdit()) return false;
  if (!file_) return true;
  if (!AskToClose()) return false;
  tabs_.RemoveAllTabs();
  // The window refreshes its caption, monitors and lists for no return: the
  // return is gone from the commands first, and the file itself is let go
  // only once the window no longer shows it.
  const com::ComPtr<IKBFile> closing = std::move(file_);
  file_ = nullptr;
  client_ = nullptr;
  recoveredFrom_.clear();
  window_.ReturnClosed();
  return true;
}

// The old return is closed before the new file is tried, so kOpenNoModule leaves the window with
// no return.
std::int32_t TReturnCommands::OpenReturn(const std::u16string& fileName, bool readOnly) {
  if (!CloseOpenFile()) return kOpenNotClosed;
  file_ = services_.OpenFile(fileName, readOnly);
  RecordInDirectory(file_.Get());
  if (!file_) return kOpenNoModule;
  file_->Recalculate();
  ShowOpenFile();
  TellOpeningWarnings();
  return kOpenShown;
}

// What the module read otherwise than the file holds (a damaged link it
// dropped), told in one message once the return shows.
void TReturnCommands::TellOpeningWarnings() {
  const std::vector<std::string> warnings = file_->GetOpeningWarnings();
  if (warnings.empty()) return;
  std::string text = kOpeningWarnings;
  for (const std::string& warning : warnings) text += "\r\n" + warning;
  services_.MessageDlg(text, kDlgWarning, kDlgButtonOK, 0);
}

void TReturnCommands::ShowOpenFile() {
  if (!file_) return;
  client_ = file_->GetClient();
  OpenFormOrder();
  BroadcastFileShown(services_, file_.Get());
  window_.ReturnShown(*file_.Get());
}

// The flags go to the first form that opens and are then zeroed for the rest. With the order -1,
// 12, 30, the -1 is skipped, 12 comes to the front and 30 opens with no flags; had 12 failed to
// open, 30 would have taken them.
void TReturnCommands::OpenFormOrder() {
  std::int32_t flags = layoutMode_ == kLayoutForms ? kOpenToFront | kOpenFocus : kOpenToFront;
  if (IKBFormSet* forms = file_->GetFormSet()) {
    for (const std::int32_t formNo : forms->GetFormOrder()->Values()) {
      if (formNo < 0) continue;
      TPagePosition position;
      position.FormNo = static_cast<std::int16_t>(formNo);
      if (tabs_.OpenForm(position, flags)) flags = 0;
    }
  }
}

// The edit is committed while the current client's tabs are still up, so a refusal leaves the view
// unchanged.
bool TReturnCommands::ShowSpouse() {
  IKBClient* spouse = client_ != nullptr ? client_->GetSpouse() : nullptr;
  if (spouse == nullptr || !window_.CommitEdit()) return false;
  // The tabs show one client's forms: the other client's open afresh.
  tabs_.RemoveAllTabs();
  client_ = spouse;
  OpenFormOrder();
  window_.ClientShown();
  return true;
}

// Gives a name just when there are two clients to tell apart; no client or no spouse gives an
// empty string.
std::string NameInCouple(IKBClient* client) {
  return client != nullptr && client->GetSpouse() != nullptr ? ClientNameForUser(*client) : std::string();
}

std::string TReturnCommands::ClientShownName() const { return NameInCouple(client_); }

bool TReturnCommands::SpouseShown() const { return client_ != nullptr && client_ != file_->GetClient(); }

bool TReturnCommands::NewReturn(IKBModule* module) {
  if (module == nullptr || !CloseOpenFile()) return false;
  file_ = module->CreateFile(kWordTrue);
  if (!file_) return false;
  file_->Recalculate();
  // Cleared after the recalculation, so an untouched new return closes without the save question.
  file_->Set_ModifiedSinceSave(kWordFalse);
  ShowOpenFile();
  return true;
}

// kOpenNotClosed also reports a cancelled chooser. By then the previous return is closed, since
// closing comes before the dialog.
std::int32_t TReturnCommands::OpenReturnDialog(IKBModule* module) {
  if (!CloseOpenFile() || module == nullptr) return kOpenNotClosed;
  TFileDialogSetup setup;
  setup.Title = kOpenTitle;
  setup.DefaultExtension = WithoutLeadingDot(module->GetFileExtension());
  setup.Folder = DialogFolder(module);
  setup.Filter = module->GetFileExtDescription() + u"|" + BothCasesPatterns(module->GetFileExtensionList());
  const std::optional<TOpenChoice> choice = window_.ChooseFileToOpen(setup);
  if (!choice) return kOpenNotClosed;
  if (module->GetFileDirectoryLock() == 0) module->SetFileDirectoryPath(FolderPart(choice->FileName));
  return OpenReturn(choice->FileName, choice->ReadOnly);
}

bool TReturnCommands::BringForwardDialog(IKBModule* module) {
  if (!CloseOpenFile()) return false;
  TFileDialogSetup setup;
  setup.Title = kBringForwardTitle;
  setup.DefaultExtension = kPreviousYearExtension;
  setup.Folder = DialogFolder(module);
  setup.Filter = std::u16string(kPreviousYearDescription) + u"|" + BothCasesPatterns(kPreviousYearPattern);
  const std::optional<TOpenChoice> choice = window_.ChooseFileToOpen(setup);
  return choice && BringForward(choice->FileName, module);
}

// A file name without an extension is judged by the given module's extension. That module is used
// if its extension list covers the result; otherwise, or with no module given, the services look
// for one that can bring the file forward.
bool TReturnCommands::BringForward(const std::u16string& fileName, IKBModule* module) {
  if (!CloseOpenFile()) return false;
  std::u16string extension = ExtensionOf(fileName);
  if (extension.empty() && module != nullptr) extension = module->GetFileExtension();
  const bool moduleTakesIt =
      module != nullptr &&
      MatchExtensionList(WideToUtf8(extension), WideToUtf8(module->GetFileExtensionList())) != kMatchNone;
  com::ComPtr<IKBModule> chosen =
      moduleTakesIt ? com::ComPtr<IKBModule>(module)
                    : services_.FindModuleForFile(fileName, kAnyModuleInterface, kPurposeBringForward);
  if (!chosen) return false;
  TCarryForwardWarnings warnings;
  file_ = CarryForwardTelling(chosen, fileName, warnings);
  if (!file_) return false;
  // New work that exists nowhere on disk yet: closing it asks to save it.
  file_->Set_ModifiedSinceSave(kWordTrue);
  ShowOpenFile();
  TellCarriedWarnings(fileName, warnings);
  return true;
}

void TReturnCommands::TellCarriedWarnings(const std::u16string& fileName, const TCarryForwardWarnings& warnings) {
  if (warnings.empty()) return;
  // This line break and the one before the first warning leave an empty line between the
  // introduction and the list.
  std::string message = Fill(kCarriedWithWarnings, {platform::cp1252::FromUtf16(fileName)}) + "\r\n";
  for (const TCarryForwardWarning& warning : warnings) message += "\r\n" + CarryForwardWarningText(warning);
  services_.MessageDlg(message, kDlgWarning, kDlgButtonOK, 0);
}

// Works on the return already open, so it does not go through CloseOpenFile. The form set supplies
// the filter; without one the filter is empty.
bool TReturnCommands::ImportIntoReturn() {
  if (client_ == nullptr || !file_) return false;
  IKBFormSet* forms = file_->GetFormSet();
  TFileDialogSetup setup;
  setup.Title = kImportTitle;
  setup.Folder = DialogFolder(file_->GetModule());
  setup.Filter = forms != nullptr ? forms->GetImportFilter() : std::u16string();
  const std::optional<TOpenChoice> choice = window_.ChooseFileToOpen(setup);
  if (!choice) return false;
  file_->ImportFile(choice->FileName);
  return true;
}

bool TReturnCommands::SaveReturn(bool saveAs) {
  if (!file_) return false;
  window_.CommitEdit();  // a refused field does not stop the save
  if (!file_->CanSave()) return false;
  std::u16string name = file_->GetFileName();
  // The file directory whose folder a name chosen in the dialog moves.
  com::ComPtr<IKBFileDirectory> directory;
  // The name is asked for on a save under another name, for a return that has no name yet, and for
  // one opened read-only. Otherwise directory stays null and the folder step after the save is
  // skipped.
  if (saveAs || name.empty() || file_->Get_ReadOnlyAccess() != 0) {
    IKBModule* module = file_->GetModule();
    const std::u16string extension = module != nullptr ? module->GetFileExtension() : std::u16string();
    TFileDialogSetup setup;
    setup.Title = Fill(kSaveTitle, {module != nullptr ? WideToUtf8(module->GetFileDescription()) : std::string()});
    setup.DefaultExtension = WithoutLeadingDot(extension);
    setup.ProposedName = file_->SuggestFileName();
    setup.Filter = (module != nullptr ? module->GetFileExtDescription() : std::u16string()) + u"|" +
                   BothCasesPatterns(u"*" + extension);
    directory = file_->GetDirectoryItem();
    setup.Folder = directory ? directory->GetFileDirectory(kWordFalse) : std::u16string();
    if (setup.Folder.empty()) setup.Folder = DialogFolder(module);
    const std::optional<std::u16string> chosen = window_.ChooseFileToSave(setup);
    if (!chosen) return false;
    name = *chosen;
    // A name typed without an extension gets the module's: "ann" with ".TAX" is saved as
    // "ann.TAX".
    if (ExtensionOf(name).empty()) name += extension;
  }
  // If this raises, recoveredFrom_ keeps its value, so closing the modified return still asks the
  // recovered-copy question.
  file_->SaveFileAs(name, nullptr, true, true, true, true);
  recoveredFrom_.clear();  // the save removed the copy
  // Only a save that was made (a refused one raises) moves the folder the
  // next file dialog shows to the one chosen.
  if (directory && directory->GetFileDirectoryLock() == 0) directory->SetFileDirectory(kWordFalse, FolderPart(name));
  RecordInDirectory(file_.Get());
  return true;
}

// Accepts null, so OpenReturn can call it before testing its file. A file without a name is left
// out, and a name already listed is not added again.
void TReturnCommands::RecordInDirectory(IKBFile* file) {
  if (file == nullptr) return;
  IKBModule* module = file->GetModule();
  com::ComPtr<IKBFileDirectory> directory = module != nullptr ? module->GetFileDirectory() : nullptr;
  TStringList* files = directory ? directory->GetFiles() : nullptr;
  if (files == nullptr) return;
  const std::string name = WideToUtf8(file->GetFileName());
  if (!name.empty() && files->IndexOf(name) < 0) files->Add(name);
}
