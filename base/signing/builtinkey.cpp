#include "base/signing/builtinkey.h"

#include "base/signing/updatekey.h"  // generated from the key file

namespace signing {

const PublicKey& BuiltInUpdateKey() {
  static const PublicKey key = PublicKeyFromHex(kUpdatePublicKeyHex);
  return key;
}

}  // namespace signing
