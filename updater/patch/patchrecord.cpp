/*
 * Stores a patch record as its header followed by a counted list of URLs, and formats one for the
 * log. Loading checks the count against the bytes left before it makes room for the list.
 */
#include "updater/patch/patchrecord.h"

#include "framework/errors.h"

namespace {
// The smallest stored URL: its two length bytes.
constexpr std::int64_t kMinStoredURL = 2;
}  // namespace

void TPatchRecord::LoadFromStream(TStream& stream) {
  PatchFile.LoadFromStream(stream);
  patch::FieldReader reader(stream);
  const auto count = reader.Read<std::int32_t>();
  // With 10 bytes left, a count above 5 is refused. A count cut short has its absent bytes read as
  // zero, so the Short flag must be tested as well.
  if (reader.Short() || count < 0 || count > stream.Remaining() / kMinStoredURL)
    throw ECorruptData("The URL count of a patch record does not fit the bytes left");
  URLs.clear();
  URLs.reserve(static_cast<std::size_t>(count));
  for (std::int32_t i = 0; i < count; ++i) URLs.push_back(reader.ReadString());
  if (reader.Short()) throw ECorruptData("A patch record ends inside its URLs");
}

void TPatchRecord::SaveToStream(TStream& stream) {
  for (const std::string& url : URLs) patch::CheckShortString(url);
  PatchFile.SaveToStream(stream);
  patch::WriteField(stream, static_cast<std::int32_t>(URLs.size()));
  for (const std::string& url : URLs) WriteShortString(stream, url);
}

// The target keeps its own Installed, Action, Obsolete and PatchPath.
void TPatchRecord::Assign(const TPatchRecord& source) {
  PatchFile.Assign(source.PatchFile);
  URLs = source.URLs;
}

std::string PatchRecordText(const TPatchRecord& record) {
  std::string text =
      "  To: " + VersionText(record.PatchFile.PatchTo) + ";  From: " + VersionText(record.PatchFile.PatchFrom) + ";  ";
  if (record.Installed) text += "Installed: " + VersionText(*record.Installed);
  return text + "\r\n";
}
