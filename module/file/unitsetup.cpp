/*
 * Sets the settings key first, then calls for the file-change message.
 */
#include "module/file/unitsetup.h"

#include "base/appkey.h"
#include "module/file/filechange.h"
#include "platform/identifiers.h"

void StartDataModelUnit() {
  SetAppRegistryKey(AppRegistryKeyFor(ids::kMainProgramName));
  FileChangedMessage();
}
