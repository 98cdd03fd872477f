// The public key that patch files of this product are checked against. It is
// a build input (the FISCORA_UPDATE_PUBLIC_KEY setting, by default the file
// updatekey.pub beside this header); its private half is kept by whoever
// signs releases and is never part of the tree.
#pragma once

#include "base/signing/ed25519.h"

namespace signing {

const PublicKey& BuiltInUpdateKey();

}  // namespace signing
