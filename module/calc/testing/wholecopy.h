// The second pass's working copy as the calculation first took it: the
// client written through its client section into memory and read back. The
// tests hold the calculation's own copy (CopyClientForSecondPass) to it.
#pragma once

#include <memory>

#include "framework/filer.h"
#include "framework/stream.h"
#include "module/client/client.h"
#include "module/datamodel/primativegroup.h"

namespace calctest {

inline void CopyClientThroughSection(TKBClient& client, TKBClient& copy) {
  constexpr std::int32_t kSectionBase = 0;
  TKBFiler filer(std::make_unique<TMemoryStream>());
  client.SaveClient(filer, kSectionBase, /*keepChangeMarks=*/true);
  filer.SetPosition(0);
  copy.LoadClient(filer, kSectionBase, kNewestListVersion);
  copy.ResolveGroupLinks();
  copy.PruneGroupLinks(kRemoveOneSidedLinks);
  copy.SetChangeSource(client.GetChangeSource());
}

}  // namespace calctest
