/*
 * Recognises a refused patch file by its bytes, with the file name serving only to find the
 * registry section. ContentIdentity turns the bytes into a text, Remember stores that text with
 * the kind of refusal, and RefusedBefore gives the kind back only on an exact match. Each name
 * holds one refusal, so a later one replaces the earlier.
 */
#include "updater/check/refusedpatches.h"

#include <algorithm>
#include <cstdio>

#include "base/regini.h"
#include "base/signing/ed25519.h"
#include "platform/hexdigits.h"
#include "updater/patch/newerfiles.h"
#include "updater/patch/patchcrc.h"

namespace update {
namespace {

constexpr char kRefusedSection[] = "RefusedPatches";
constexpr char kFileValue[] = "File";  // own fact: a registry value
constexpr char kKindValue[] = "Kind";
// The last bytes of a patch file that its identity holds: the signature
// over every byte before it.
constexpr std::size_t kIdentityTail = signing::kSignatureSize;
// Read back when no kind is stored; it must differ from the RefusalKind values so that
// RefusedBefore ends in its default case.
constexpr int kNoKind = -1;

std::string SectionOf(const std::string& fileName) {
  return std::string(patch::kUpdateSection) + "\\" + kRefusedSection + "\\" + fileName;
}

std::string Hex(std::uint32_t value) {
  // Eight digits and the terminator: 0x1A becomes "0000001A".
  char text[9];
  std::snprintf(text, sizeof text, "%08X", value);
  return text;
}

const char* WhyRefused(patch::RefusalKind kind) {
  switch (kind) {
    case patch::RefusalKind::NameOutsideFolder: return "would write outside the Fiscora program folder";
    // Leaves the switch for the shared return, which also gives a text for a value outside the
    // enum.
    case patch::RefusalKind::NotSigned: break;
  }
  return "is not signed by the maker of Fiscora or was changed on its way";
}

}  // namespace

std::string ContentIdentity(std::span<const std::uint8_t> file) {
  std::string text = std::to_string(file.size()) + " " + Hex(patch::PatchCRC(file)) + " ";
  // The span's last() must not ask for more bytes than there are, hence the min: a 3-byte file
  // puts all three into its identity.
  for (const std::uint8_t byte : file.last(std::min(file.size(), kIdentityTail))) platform::AppendHexByte(text, byte);
  return text;
}

std::string RefusalText(const std::string& fileName, patch::RefusalKind kind) {
  return "the downloaded update file " + fileName + " " + WhyRefused(kind) + ", so it was deleted";
}

std::string RefusedBeforeText(const std::string& fileName, patch::RefusalKind kind) {
  return "the update file " + fileName + " offered again is the one refused before: it " + WhyRefused(kind) +
         ", so it was deleted";
}

std::optional<patch::RefusalKind> RefusedPatches::RefusedBefore(const std::string& fileName,
                                                                const std::string& identity) const {
  TRegIniFile registry(registryKey_);
  const std::string section = SectionOf(fileName);
  if (registry.ReadString(section, kFileValue, "") != identity) return std::nullopt;
  // The stored number is matched case by case instead of cast, so an unknown one counts as no
  // refusal. A new RefusalKind needs a case here, or its refusals are never found again.
  switch (registry.ReadInteger(section, kKindValue, kNoKind)) {
    case static_cast<int>(patch::RefusalKind::NotSigned): return patch::RefusalKind::NotSigned;
    case static_cast<int>(patch::RefusalKind::NameOutsideFolder): return patch::RefusalKind::NameOutsideFolder;
    default: return std::nullopt;
  }
}

void RefusedPatches::Remember(const std::string& fileName, const std::string& identity, patch::RefusalKind kind) const {
  TRegIniFile registry(registryKey_);
  const std::string section = SectionOf(fileName);
  registry.WriteString(section, kFileValue, identity);
  registry.WriteInteger(section, kKindValue, static_cast<int>(kind));
}

void RefusedPatches::Forget(const std::string& fileName) const {
  TRegIniFile registry(registryKey_);
  const std::string section = SectionOf(fileName);
  if (!registry.ReadString(section, kFileValue, "").empty()) registry.EraseSection(section);
}

}  // namespace update
