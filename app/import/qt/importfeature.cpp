/*
 * Offers the accounting import as a hidden menu command and runs it. Registration hands the
 * feature to the host and then adds the command, whose callbacks lead back to the feature. Each
 * run asks the host afresh for the open file, the folders and the client, and builds its dialogs
 * and import as locals, so no state stays between runs.
 */
#include "app/import/qt/importfeature.h"

#include <QAction>
#include <memory>

#include "app/host/featurenames.h"
#include "app/host/importcommands.h"
#include "app/host/openreturn.h"
#include "app/host/programservices.h"
#include "app/import/accountingimport.h"
#include "app/import/qt/accountingdialogs.h"

namespace {

// Where the accounting product's data-link library is taken from: a
// setting, the program folder by default.
constexpr char kDataLinkSection[] = "DataLink";
constexpr char kDataLinkFolder[] = "Folder";

}  // namespace

void TImportFeature::RegisterCommands() {
  TFeatureCommand import;
  import.Menu = kFileMenu;
  import.Name = kAccountingImportCommand;
  import.Caption = "Import fro&m Tallyman";
  import.Run = [this] { RunAccountingImport();
};
import.Call = [this]() { return RunAccountingImport();
}
;
host_.AddCommand(std::move(import)).setVisible(false);
}

bool TImportFeature::RunAccountingImport() {
  IKBFile* file = host_.Return().OpenFile();
  // Without an open file the run ends before a setting is read or a dialog is built.
  if (file == nullptr) return false;
  const std::string programFolder = host_.Program().ProgramFolder();
  const std::string linkFolder = host_.Program().ProgramSetting(kDataLinkSection, kDataLinkFolder, programFolder);
  TAccountingImportDialogs dialogs(&host_.Window());
  TAccountingImport import(linkFolder, programFolder, dialogs);
  return import.Run(file, host_.Return().CurrentClient());
}

void RegisterImportFeature(IFeatureHost& host) {
  auto feature = std::make_unique<TImportFeature>(host);
  // Taken before the move, which leaves the pointer null. The command's callbacks capture this
  // object, so it must live as long as the command.
  TImportFeature& registered = *feature;
  host.Keep(std::move(feature));
  registered.RegisterCommands();
}

TFeatureRegistration ImportFeature() { return {{kImportFeature, {}}, RegisterImportFeature}; }
