// The patch files the update program refused, kept in the registry under
// the section "Freshline\RefusedPatches\<file name>": the whole file that
// was refused (its identity) and why. The service's record cannot tell a
// file published again, signed anew, from the one refused (the address and
// the blocks are the same): only the file itself can. So a listed file is
// fetched, and one identical to the refused file is deleted unread, while
// any other is read as every download is.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "updater/install/patcher.h"

namespace update {

// The identity of a whole patch file: its length, its patch CRC and its
// last bytes (the signature over all the others), in a text that compares
// equal exactly for the same file.
std::string ContentIdentity(std::span<const std::uint8_t> file);

// Why a patch file was refused, as the window says it (after "Unable to
// complete update (" and before ").").
std::string RefusalText(const std::string& fileName, patch::RefusalKind kind);
// The same for the very file refused before, offered again.
std::string RefusedBeforeText(const std::string& fileName, patch::RefusalKind kind);

class RefusedPatches {
 public:
  explicit RefusedPatches(std::string registryKey) : registryKey_(std::move(registryKey)) {}

  // How this very file was refused before; nothing when it was not.
  std::optional<patch::RefusalKind> RefusedBefore(const std::string& fileName, const std::string& identity) const;
  void Remember(const std::string& fileName, const std::string& identity, patch::RefusalKind kind) const;
  void Forget(const std::string& fileName) const;

 private:
  std::string registryKey_;
};

}  // namespace update
