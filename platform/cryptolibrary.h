// The OpenSSL functions the programs use (the return file's sealed body;
// the filing password's digest; the update signatures), loaded from libcrypto on their first call: most
// calculations and most starts of the program need none, and skip loading it.
// Each is called as the OpenSSL function of the same name.
#pragma once

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include "platform/lazylibrary.h"

namespace libcrypto {

// Internal to each file that calls them: nothing of these is exported, so a
// program and a module it loads never hold two definitions of one name.
namespace {

// constinit makes the compiler reject any start-up code for this object, so it is ready even when
// a static constructor in another file calls one of the functions below. Being in an unnamed
// namespace, each source file that includes this header has its own copy.
constinit platform::TLazyLibrary library("libcrypto.so.3");

// decltype only reads the signature from the OpenSSL header and does not use the function, so no
// link-time reference to libcrypto arises. The leading :: names OpenSSL's global declaration, not
// the object of the same name here. The compiler cannot check the quoted symbol against the type,
// so the two must be changed together.
constinit const platform::TLazyFunction<decltype(::EVP_Digest)> EVP_Digest(library, "EVP_Digest");
constinit const platform::TLazyFunction<decltype(::EVP_sha256)> EVP_sha256(library, "EVP_sha256");
constinit const platform::TLazyFunction<decltype(::EVP_aes_256_gcm)> EVP_aes_256_gcm(library, "EVP_aes_256_gcm");
// A context from this call is owned by the caller and must be given back through
// EVP_CIPHER_CTX_free on every path, failures included.
constinit const platform::TLazyFunction<decltype(::EVP_CIPHER_CTX_new)> EVP_CIPHER_CTX_new(library,
                                                                                           "EVP_CIPHER_CTX_new");
constinit const platform::TLazyFunction<decltype(::EVP_CIPHER_CTX_free)> EVP_CIPHER_CTX_free(library,
                                                                                             "EVP_CIPHER_CTX_free");
// For GCM this call carries the tag: it is read after EVP_EncryptFinal_ex and must be set before
// EVP_DecryptFinal_ex.
constinit const platform::TLazyFunction<decltype(::EVP_CIPHER_CTX_ctrl)> EVP_CIPHER_CTX_ctrl(library,
                                                                                             "EVP_CIPHER_CTX_ctrl");
constinit const platform::TLazyFunction<decltype(::EVP_EncryptInit_ex)> EVP_EncryptInit_ex(library,
                                                                                           "EVP_EncryptInit_ex");
constinit const platform::TLazyFunction<decltype(::EVP_EncryptUpdate)> EVP_EncryptUpdate(library, "EVP_EncryptUpdate");
constinit const platform::TLazyFunction<decltype(::EVP_EncryptFinal_ex)> EVP_EncryptFinal_ex(library,
                                                                                             "EVP_EncryptFinal_ex");
constinit const platform::TLazyFunction<decltype(::EVP_DecryptInit_ex)> EVP_DecryptInit_ex(library,
                                                                                           "EVP_DecryptInit_ex");
constinit const platform::TLazyFunction<decltype(::EVP_DecryptUpdate)> EVP_DecryptUpdate(library, "EVP_DecryptUpdate");
// With GCM the tag is checked here, so the bytes EVP_DecryptUpdate has already put out must not be
// used until this call succeeds.
constinit const platform::TLazyFunction<decltype(::EVP_DecryptFinal_ex)> EVP_DecryptFinal_ex(library,
                                                                                             "EVP_DecryptFinal_ex");
constinit const platform::TLazyFunction<decltype(::PKCS5_PBKDF2_HMAC)> PKCS5_PBKDF2_HMAC(library, "PKCS5_PBKDF2_HMAC");
constinit const platform::TLazyFunction<decltype(::RAND_bytes)> RAND_bytes(library, "RAND_bytes");
// Clears memory in a way the optimizer does not drop, as it may a memset on a buffer that is not
// read again.
constinit const platform::TLazyFunction<decltype(::OPENSSL_cleanse)> OPENSSL_cleanse(library, "OPENSSL_cleanse");
constinit const platform::TLazyFunction<decltype(::EVP_md5)> EVP_md5(library, "EVP_md5");
// Writes four characters for every three bytes begun, plus a terminating zero: 16 input bytes need
// a buffer of 25.
constinit const platform::TLazyFunction<decltype(::EVP_EncodeBlock)> EVP_EncodeBlock(library, "EVP_EncodeBlock");
constinit const platform::TLazyFunction<decltype(::RAND_priv_bytes)> RAND_priv_bytes(library, "RAND_priv_bytes");
constinit const platform::TLazyFunction<decltype(::EVP_PKEY_new_raw_private_key)> EVP_PKEY_new_raw_private_key(
    library, "EVP_PKEY_new_raw_private_key");
constinit const platform::TLazyFunction<decltype(::EVP_PKEY_new_raw_public_key)> EVP_PKEY_new_raw_public_key(
    library, "EVP_PKEY_new_raw_public_key");
constinit const platform::TLazyFunction<decltype(::EVP_PKEY_get_raw_public_key)> EVP_PKEY_get_raw_public_key(
    library, "EVP_PKEY_get_raw_public_key");
constinit const platform::TLazyFunction<decltype(::EVP_PKEY_free)> EVP_PKEY_free(library, "EVP_PKEY_free");
constinit const platform::TLazyFunction<decltype(::EVP_MD_CTX_new)> EVP_MD_CTX_new(library, "EVP_MD_CTX_new");
constinit const platform::TLazyFunction<decltype(::EVP_MD_CTX_free)> EVP_MD_CTX_free(library, "EVP_MD_CTX_free");
constinit const platform::TLazyFunction<decltype(::EVP_DigestSignInit)> EVP_DigestSignInit(library,
                                                                                           "EVP_DigestSignInit");
constinit const platform::TLazyFunction<decltype(::EVP_DigestSign)> EVP_DigestSign(library, "EVP_DigestSign");
constinit const platform::TLazyFunction<decltype(::EVP_DigestVerifyInit)> EVP_DigestVerifyInit(library,
                                                                                               "EVP_DigestVerifyInit");
// Only a result of 1 means that the signature matches; 0 is a mismatch and a negative value an
// error, so a plain truth test would accept errors.
constinit const platform::TLazyFunction<decltype(::EVP_DigestVerify)> EVP_DigestVerify(library, "EVP_DigestVerify");

}  // namespace

}  // namespace libcrypto
