/*
 * Plays the data-link library from one script held in file-level state. Setting a script also
 * clears the call log, both sessions and the item position, so each script starts afresh. The
 * session calls switch the flags that the Verify calls report, and the item calls walk the
 * script's items through a shared position. Version, verify, file-name and item calls are not
 * logged, so they never appear in the sequences tests compare.
 */
#include "app/import/testing/xbrg32double.h"

#include <algorithm>
#include <cstring>

namespace {

TXbrgDoubleScript script;
std::string calls;
bool taxOpen = false;
bool applicationOpen = false;
std::size_t nextItem = 0;

void Record(const char* name) { calls += std::string(name) + " "; }

// Fills the item and moves on; past the last item it returns 0 and leaves the caller's item
// untouched.
std::int32_t Deliver(XbrgLineItem* item) {
  if (nextItem >= script.Items.size()) return 0;
  const TXbrgDoubleItem& source = script.Items[nextItem++];
  std::memset(item, 0xA5, sizeof(XbrgLineItem));  // the library's own bytes are not the program's
  item->Status = source.Status;
  item->Amount = source.Amount;
  item->ScdNumber = source.ScdNumber;
  return 1;
}

}  // namespace

extern "C" {

// The visibility attribute keeps the symbol exported even in a build that hides symbols by
// default, so dlsym can find it.
__attribute__((visibility("default"))) void XbrgDoubleSetScript(const TXbrgDoubleScript& value) {
  script = value;
  calls.clear();
  taxOpen = applicationOpen = false;
  nextItem = 0;
}

__attribute__((visibility("default"))) void XbrgDoubleCalls(std::string* out) { *out = calls; }

int32_t OpenTaxSession(int32_t kind, int32_t version, int32_t reserved) {
  Record("OpenTaxSession");
  // Opens only for the arguments 1, the script's version and 0, so a caller passing anything else
  // sees a refused session.
  taxOpen = script.OpenTax && kind == 1 && version == script.Version && reserved == 0;
  return taxOpen;
}
int32_t VerifyTaxSession(void) { return taxOpen; }
void CloseTaxSession(void) {
  Record("CloseTaxSession");
  taxOpen = false;
}
int32_t OpenApplicationSession(uintptr_t, int32_t) {
  Record("OpenApplicationSession");
  applicationOpen = script.OpenApplication;
  return applicationOpen;
}
int32_t VerifyApplicationSession(void) { return applicationOpen; }
int32_t ApplicationIsStillRunning(void) { return applicationOpen; }
void CloseApplicationSession(void) {
  Record("CloseApplicationSession");
  applicationOpen = false;
}
void GetApplicationFileName(char* buffer) {
  // The default name has 17 characters, so a terminator follows at index 17. A name of 248 or more
  // fills the buffer and gets none.
  const std::size_t length = std::min<std::size_t>(script.FileName.size(), XBRG_FILE_NAME_SIZE);
  std::memcpy(buffer, script.FileName.data(), length);
  if (length < XBRG_FILE_NAME_SIZE) buffer[length] = '\0';
}
int32_t GetTlyRegistryVer(void) { return script.Version; }
int32_t LoadConduitData(const char*, XbrgDate*, XbrgDate*) {
  Record("LoadConduitData");
  // Loading rewinds the items, as GetFirstTallymanLineItem does too.
  nextItem = 0;
  return script.LoadData;
}
int32_t ShowConduitDialog(const char*, uintptr_t) {
  Record("ShowConduitDialog");
  return script.ContinueDialog;
}
int32_t ShowFiscalConduitDialog(const char*, uintptr_t, XbrgDate*, XbrgDate*) {
  Record("ShowFiscalConduitDialog");
  return script.ContinueDialog;
}
int32_t GetFirstTallymanLineItem(XbrgLineItem* item) {
  nextItem = 0;
  return Deliver(item);
}
int32_t GetNextTallymanLineItem(XbrgLineItem* item) { return Deliver(item); }
// The calls by mapping key report nothing, whatever the script holds.
int32_t GetFirstActiveSCDNum(void) { return 0; }
int32_t GetNextActiveSCDNum(void) { return 0; }
int32_t GetFirstLineItemForCurrentSCDNum(XbrgLineItem*) { return 0; }
int32_t GetNextLineItemForCurrentSCDNum(XbrgLineItem*) { return 0; }

}  // extern "C"
