// Tests: every path counts as lying on a drive of the given kind while the
// object lives (the platform's answer injected); the probe set before comes
// back when it goes.
#pragma once

#include <filesystem>
#include <optional>

#include "platform/volumekind.h"

namespace platform::testing {

class VolumeKindScope {
 public:
  explicit VolumeKindScope(VolumeKind kind)
      : previous_(SetVolumeKindProbe([kind](const std::filesystem::path&) { return std::optional(kind); })) {}
  ~VolumeKindScope() { SetVolumeKindProbe(previous_); }
  VolumeKindScope(const VolumeKindScope&) = delete;
  VolumeKindScope& operator=(const VolumeKindScope&) = delete;

 private:
  VolumeKindProbe previous_;
};

}  // namespace platform::testing
