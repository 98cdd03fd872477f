// The OpenSSL functions the return file uses (its check, its sealed body and
// wiping of passwords), loaded from libcrypto on their first call: most
// calculations read no sealed file and write none, and skip loading it.
// Each is called as the OpenSSL function of the same name.
#pragma once

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include "platform/lazylibrary.h"

namespace libcrypto {

extern const platform::TLazyFunction<decltype(::EVP_Digest)> EVP_Digest;
extern const platform::TLazyFunction<decltype(::EVP_sha256)> EVP_sha256;
extern const platform::TLazyFunction<decltype(::EVP_aes_256_gcm)> EVP_aes_256_gcm;
extern const platform::TLazyFunction<decltype(::EVP_CIPHER_CTX_new)> EVP_CIPHER_CTX_new;
extern const platform::TLazyFunction<decltype(::EVP_CIPHER_CTX_free)> EVP_CIPHER_CTX_free;
extern const platform::TLazyFunction<decltype(::EVP_CIPHER_CTX_ctrl)> EVP_CIPHER_CTX_ctrl;
extern const platform::TLazyFunction<decltype(::EVP_EncryptInit_ex)> EVP_EncryptInit_ex;
extern const platform::TLazyFunction<decltype(::EVP_EncryptUpdate)> EVP_EncryptUpdate;
extern const platform::TLazyFunction<decltype(::EVP_EncryptFinal_ex)> EVP_EncryptFinal_ex;
extern const platform::TLazyFunction<decltype(::EVP_DecryptInit_ex)> EVP_DecryptInit_ex;
extern const platform::TLazyFunction<decltype(::EVP_DecryptUpdate)> EVP_DecryptUpdate;
extern const platform::TLazyFunction<decltype(::EVP_DecryptFinal_ex)> EVP_DecryptFinal_ex;
extern const platform::TLazyFunction<decltype(::PKCS5_PBKDF2_HMAC)> PKCS5_PBKDF2_HMAC;
extern const platform::TLazyFunction<decltype(::RAND_bytes)> RAND_bytes;
extern const platform::TLazyFunction<decltype(::OPENSSL_cleanse)> OPENSSL_cleanse;

}  // namespace libcrypto
