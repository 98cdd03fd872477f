#include "updater/check/refusedpatches.h"

#include <algorithm>
#include <cstdio>

#include "base/regini.h"
#include "updater/patch/newerfiles.h"

namespace update {
namespace {

constexpr char kRefusedSection[] = "RefusedPatches";
constexpr char kOfferValue[] = "Offer";
constexpr char kKindValue[] = "Kind";
constexpr int kNoKind = -1;

std::string SectionOf(const std::string& fileName) {
  return std::string(patch::kUpdateSection) + "\\" + kRefusedSection + "\\" + fileName;
}

std::string Hex(std::uint32_t value) {
  char text[9];
  std::snprintf(text, sizeof text, "%08X", value);
  return text;
}

const char* WhyRefused(patch::RefusalKind kind) {
  switch (kind) {
    case patch::RefusalKind::NameOutsideFolder: return "would write outside the Fiscora program folder";
    case patch::RefusalKind::NotSigned: break;
  }
  return "is not signed by the maker of Fiscora or was changed on its way";
}

}  // namespace

std::string OfferText(const std::string& url, const std::vector<const TPatchRecord*>& records) {
  std::vector<std::string> crcs;
  for (const TPatchRecord* record : records) crcs.push_back(Hex(record->PatchFile.CompressedCRC));
  std::sort(crcs.begin(), crcs.end());
  std::string text = url;
  for (const std::string& crc : crcs) text += " " + crc;
  return text;
}

std::string RefusalText(const std::string& fileName, patch::RefusalKind kind) {
  return "the downloaded update file " + fileName + " " + WhyRefused(kind) +
         ", so it was deleted and will not be downloaded again";
}

std::string RefusedBeforeText(const std::string& fileName, patch::RefusalKind kind) {
  return "the update file " + fileName + " offered again was refused before: it " + WhyRefused(kind);
}

std::optional<patch::RefusalKind> RefusedPatches::RefusedBefore(const std::string& fileName,
                                                                const std::string& offer) const {
  TRegIniFile registry(registryKey_);
  const std::string section = SectionOf(fileName);
  if (registry.ReadString(section, kOfferValue, "") != offer) return std::nullopt;
  switch (registry.ReadInteger(section, kKindValue, kNoKind)) {
    case static_cast<int>(patch::RefusalKind::NotSigned): return patch::RefusalKind::NotSigned;
    case static_cast<int>(patch::RefusalKind::NameOutsideFolder): return patch::RefusalKind::NameOutsideFolder;
    default: return std::nullopt;
  }
}

void RefusedPatches::Remember(const std::string& fileName, const std::string& offer, patch::RefusalKind kind) const {
  TRegIniFile registry(registryKey_);
  const std::string section = SectionOf(fileName);
  registry.WriteString(section, kOfferValue, offer);
  registry.WriteInteger(section, kKindValue, static_cast<int>(kind));
}

void RefusedPatches::Forget(const std::string& fileName) const {
  TRegIniFile registry(registryKey_);
  const std::string section = SectionOf(fileName);
  if (!registry.ReadString(section, kOfferValue, "").empty()) registry.EraseSection(section);
}

}  // namespace update
