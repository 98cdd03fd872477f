// The patch builder: files to deliver and names to delete in, a signed patch
// file "*.??$" out.
//
//   patchbuild --key PRIVATE.key --out NAME.??$ [--description TEXT] FILE ...
//              [--delete NAME] ...
//   patchbuild --new-key [--force] PRIVATE.key PUBLIC.pub
//
// A --description applies to the files named after it. Each file is
// described as the update program describes an installed one (its version
// record beside it, its last-write time, length and CRC) and delivered under
// its name without folder. --new-key makes a release key pair: the private
// half (mode 0600) for whoever signs, the public half for the build; an
// existing private or public key is replaced only with --force. The key is read only
// from a regular file of a key's size.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "base/signing/ed25519.h"
#include "updater/patch/fileversion.h"

namespace patchbuild {

struct Input {
  std::string path;  // a file to deliver, or the name of a file to delete
  bool deletion = false;
  std::string description;
};

// True for a name "*.??$": an extension of three characters, the last "$".
bool IsPatchFileName(const std::string& path);
// True for a plain file name: not empty, no folder, not "." or "..".
bool IsPlainFileName(const std::string& name);

// The signed patch file of the inputs, in their order. Raises Exception for
// an empty, unreadable or changing file and for a deletion name that is not
// a plain file name.
// Descriptions of files come with notes (a last-write time read as 0) to Log.
std::vector<std::uint8_t> BuildPatch(const std::vector<Input>& inputs, const signing::Ed25519Signer& signer,
                                     const patch::LogSink& log = {});

// Runs the tool on its arguments (without the program name); 0 on success,
// else 1 or, for wrong arguments, 2 with a message on Err.
int Run(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

}  // namespace patchbuild
