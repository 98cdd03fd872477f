// The second pass's working copy as the calculation first took it: the
// client written through its client section into memory and read back. The
// tests hold the calculation's own copy (CopyClientForSecondPass) and the
// pass in place to it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/filer.h"
#include "framework/stream.h"
#include "module/client/client.h"
#include "module/datamodel/primativegroup.h"

namespace calctest {

// The client's section as a return file keeps it, change marks kept: every
// group, value, flag word, link record, attachment and list.
inline std::string ClientSection(TKBClient& client) {
  TKBFiler filer(std::make_unique<TMemoryStream>());
  client.SaveClient(filer, 0, /*keepChangeMarks=*/true);
  const std::vector<std::uint8_t>& bytes = static_cast<TMemoryStream*>(filer.Stream())->Bytes();
  return std::string(bytes.begin(), bytes.end());
}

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
