// A program file staged for the main program to place: the update program
// never writes over the running program's own file. It writes the new
// content to "<name>_upd" beside it, with "<name>_upd.sig" holding the 64
// bytes of the Ed25519 signature of that content, made with the update key.
// The main program checks the pair before it puts the file in place.
#pragma once

#include <string>

#include "base/signing/ed25519.h"

namespace signing {

inline constexpr char kStagedSuffix[] = "_upd";
inline constexpr char kStagedSignatureSuffix[] = ".sig";

// "<path>_upd" and "<path>_upd.sig" of the file at Path.
std::string StagedPathOf(const std::string& path);
std::string StagedSignaturePathOf(const std::string& path);

// True when the file at StagedPath and its signature file are both there
// and the signature is Verifier's key's signature of the file's content.
bool VerifyStagedFile(const std::string& stagedPath, const Ed25519Verifier& verifier);

}  // namespace signing
