// Feeds arbitrary bytes to the module-resource readers: the blob container
// of a language file, then every record of a blob that parses, read as each
// of the definition lists. Damage must end in the readers' own errors.
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "framework/filer.h"
#include "framework/moduledef/combination.h"
#include "framework/moduledef/datastructure.h"
#include "framework/moduledef/fielddefault.h"
#include "framework/moduledef/fielddictionary.h"
#include "framework/moduledef/resourceattached.h"
#include "platform/exception.h"

namespace {

template <class List>
void ReadAs(TResourceAttached& container, const std::string& name) {
  try {
    TKBFiler* filer = container.GetFiler(name, 0);
    List list;
    try {
      list.Load(*filer);
      (void)list.Count();
      // Dictionary items read in place are built on first use.
      if constexpr (std::is_same_v<List, TFieldDictionary>)
        for (int32_t place = 0; place < list.Places(); ++place) (void)list.ItemAtPlace(place);
    } catch (const Exception&) {
    }
    delete filer;
  } catch (const Exception&) {
  }
}

void ReadRecords(const ModuleHandle& module) {
  TResourceAttached container(module, "");
  for (const std::string& fullName : module->Names()) {
    // The container's prefix is "_"; the record name is what follows it.
    if (fullName.empty() || fullName[0] != '_') continue;
    const std::string name = fullName.substr(1);
    ReadAs<TDataStructure>(container, name);
    ReadAs<TCombinationList>(container, name);
    ReadAs<TFieldDefaultCollection>(container, name);
    ReadAs<TFieldDictionary>(container, name);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The bytes taken as a blob.
  try {
    ReadRecords(ResourceModule::FromBytes(std::vector<uint8_t>(data, data + size)));
  } catch (const Exception&) {
  }
  // The bytes taken as one record of a valid blob.
  ResourceBlobWriter writer;
  writer.Add("_R", std::vector<uint8_t>(data, data + size));
  ReadRecords(ResourceModule::FromBytes(writer.Bytes()));
  return 0;
}
