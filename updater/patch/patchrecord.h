// TPatchRecord: one patch, as the update service lists it or as found in a
// patch file, with the engine's bookkeeping for the installed file.
//
// Binary form: a binary TPatchHeader (patchheader.h), an Int32 URL count N,
// then the N URLs as patch strings. A count that is negative or larger than
// the bytes left could hold raises ECorruptData.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/object.h"
#include "updater/patch/patchheader.h"

class TPatchRecord : public TObject {
 public:
  TPatchHeader PatchFile;
  // Where the patch file can be downloaded; the first is used.
  std::vector<std::string> URLs;

  // Not stored and never sent: the engine's bookkeeping.
  std::unique_ptr<TFileVersion> Installed;  // the installed file, when there is one
  std::uint8_t Action = patch::kActionNone;
  bool Obsolete = false;
  std::string PatchPath;  // the patch file that holds the block

  void LoadFromStream(TStream& stream);
  void SaveToStream(TStream& stream);
  // Copies the header (TPatchHeader::Assign) and the URLs.
  void Assign(const TPatchRecord& source);
};

// "  To: ...;  From: ...;  " with the versions' log texts, then the installed
// file's when known, then CR LF.
std::string PatchRecordText(const TPatchRecord& record);
