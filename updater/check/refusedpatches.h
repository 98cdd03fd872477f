// The patch files the update program refused, kept in the registry so that
// a check does not download the same refused file again: under the section
// "Freshline\RefusedPatches\<file name>", the offer that was refused (its
// address and the compressed CRCs of its blocks) and why. A new offer of
// the service for that file name (another address or other blocks) is
// downloaded again.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "updater/install/patcher.h"

namespace update {

// What the service offers under one download: the file's address and the
// compressed CRCs of the blocks it lists for it, in a text that compares
// equal exactly for the same offer.
std::string OfferText(const std::string& url, const std::vector<const TPatchRecord*>& records);

// Why a patch file was refused, as the window says it (after "Unable to
// complete update (" and before ").").
std::string RefusalText(const std::string& fileName, patch::RefusalKind kind);
// The same for a file the service offers again after it was refused.
std::string RefusedBeforeText(const std::string& fileName, patch::RefusalKind kind);

class RefusedPatches {
 public:
  explicit RefusedPatches(std::string registryKey) : registryKey_(std::move(registryKey)) {}

  // How this very offer of the file was refused before; nothing when it was not.
  std::optional<patch::RefusalKind> RefusedBefore(const std::string& fileName, const std::string& offer) const;
  void Remember(const std::string& fileName, const std::string& offer, patch::RefusalKind kind) const;
  void Forget(const std::string& fileName) const;

 private:
  std::string registryKey_;
};

}  // namespace update
