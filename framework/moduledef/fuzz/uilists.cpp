// Feeds arbitrary bytes to the readers of the module definition's small
// lists, print jobs, printer classes and the ".TYPING" file. The first byte
// picks the reader (uilistkinds.h). Damage must end in the readers' own
// errors; whatever is read must write back to bytes that read and write back
// the same again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "framework/filer.h"
#include "framework/moduledef/formsetservices.h"
#include "framework/moduledef/fuzz/uilistkinds.h"
#include "framework/moduledef/keywordlist.h"
#include "framework/moduledef/monitorlist.h"
#include "framework/moduledef/predictivetyping.h"
#include "framework/moduledef/printers.h"
#include "framework/moduledef/printjob.h"
#include "framework/moduledef/resourcelists.h"
#include "framework/moduledef/toolbarlist.h"
#include "framework/stream.h"
#include "platform/exception.h"

namespace {

// Groups "A" to "H", group i with i text fields.
class FuzzFormSet : public FormSetServices {
 public:
  std::int32_t FindUniqueName(const std::string&) override { return -1; }
  std::string GetFieldLocationText(std::int32_t, std::int32_t, std::uint16_t, std::uint32_t) override { return {}; }
  std::string GetLanguageString(std::int32_t) override { return {}; }
  std::int32_t FindGroupNumber(const std::string& name) override {
    return name.size() == 1 && name[0] >= 'A' && name[0] <= 'H' ? name[0] - 'A' : -1;
  }
  std::string GetGroupName(std::int32_t group) override {
    return group >= 0 && group < 8 ? std::string(1, static_cast<char>('A' + group)) : std::string();
  }
  std::int32_t GetGroupTextCount(std::int32_t group) override { return group >= 0 && group < 8 ? group : 0; }
};

FuzzFormSet formSet;

template <class List>
std::vector<std::uint8_t> Saved(List& list) {
  TKBFiler filer(std::make_unique<TMemoryStream>());
  list.Save(filer);
  return static_cast<TMemoryStream*>(filer.Stream())->Bytes();
}

template <class List>
void Check(const std::uint8_t* data, std::size_t size) {
  std::vector<std::uint8_t> first;
  try {
    List list(&formSet);
    TKBFiler filer(std::make_unique<TMemoryStream>(std::vector<std::uint8_t>(data, data + size)));
    list.Load(filer);
    first = Saved(list);
  } catch (const Exception&) {
    return;
  }
  // What was accepted once must be accepted again and written the same.
  List again(&formSet);
  TKBFiler filer(std::make_unique<TMemoryStream>(first));
  again.Load(filer);
  if (Saved(again) != first) std::abort();
}

// Lists without a form set.
template <class List>
struct Plain : List {
  explicit Plain(FormSetServices*) {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint8_t* bytes = data + 1;
  const std::size_t length = size - 1;
  switch (data[0] % kUiListKinds) {
    case kUiPredictiveTyping: Check<TPredictiveTyping>(bytes, length); break;
    case kUiKeywords: Check<Plain<TKeyWordList>>(bytes, length); break;
    case kUiPrintJobs: Check<TPrintJobList>(bytes, length); break;
    case kUiPrinters: Check<Plain<TKBPrinterCollection>>(bytes, length); break;
    case kUiMonitors: Check<Plain<TMonitorList>>(bytes, length); break;
    case kUiShortCuts: Check<Plain<TShortCutList>>(bytes, length); break;
    case kUiTutorialTitles: Check<Plain<TTutorialTitles>>(bytes, length); break;
    case kUiHelpContexts: Check<Plain<TContextIDMapper>>(bytes, length); break;
    case kUiToolBar: Check<TToolBarList>(bytes, length); break;
    default: Check<Plain<TPriceInformationList>>(bytes, length); break;
  }
  return 0;
}
