// The calculation module as the property tests drive it: loaded once,
// returns entered from calculator lines, and the random return maker fitted
// to the module's groups.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

#include "framework/module/ikbfile.h"
#include "framework/module/ikbformset.h"
#include "framework/moduledef/datastructure.h"
#include "module/testing/modulepath.h"
#include "tools/lib/retcalc/moduleload.h"
#include "tools/lib/retcalc/returnentry.h"
#include "tools/tests/retcalc/testing/randomreturn.h"

namespace retcalctest {

// The seeds of the random returns both properties are tested on. Under the
// sanitizers a return costs many times more, so fewer are made there and
// that run stays short too.
inline constexpr std::uint32_t kFirstSeed = 20030405;
#if defined(__SANITIZE_ADDRESS__)
inline constexpr int kRandomReturns = 20;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr int kRandomReturns = 20;
#else
inline constexpr int kRandomReturns = 100;
#endif
#else
inline constexpr int kRandomReturns = 100;
#endif

inline com::ComPtr<IKBModule>& ReturnModule() {
  static com::ComPtr<IKBModule> module = retcalc::LoadReturnModule(ModuleLibraryPath());
  return module;
}

inline com::ComPtr<IKBFile> NewReturn(const std::string& lines) {
  com::ComPtr<IKBFile> file = ReturnModule()->CreateFile(kWordFalse);
  std::istringstream input(lines);
  retcalc::EnterLines(*file.Get(), input);
  return file;
}

// The maker of random returns over the groups of Module.
inline RandomReturnMaker ModuleReturnMaker(IKBModule& module) {
  com::ComPtr<IKBFile> probe = module.CreateFile(kWordFalse);
  TDataStructure& structure = *probe->GetFormSet()->GetDataStructure();
  std::map<std::string, GroupShape> shapes;
  for (std::int32_t g = 0; g < structure.Count(); ++g) {
    const TDataStructureItem& item = *structure.Item(g);
    shapes[item.Name] = {(item.Attributes.Flags & kGroupHasCopies) != 0, (item.Attributes.Flags & kGroupHasRows) != 0};
  }
  return RandomReturnMaker(UserEntryFields(), [shapes](const std::string& group) {
    const auto found = shapes.find(group);
    if (found != shapes.end()) return found->second;
    ADD_FAILURE() << "no group " << group;
    return GroupShape{};
  });
}

// The maker of random returns over the module library's own groups.
inline RandomReturnMaker ModuleReturnMaker() { return ModuleReturnMaker(*ReturnModule().Get()); }

// What a failure shows to replay a random return with the calculator.
inline std::string ReplayNote(std::uint32_t seed, const std::string& lines) {
  return "seed " + std::to_string(seed) + " (its return, for retcalc:\n" + lines + ")";
}

}  // namespace retcalctest
