// The gateway's authentication value: the MD5 digest of the password,
// trimmed, as Base64 text. The gateway requires this method; the password
// itself never leaves the program.
#pragma once

#include <string>
#include <string_view>

// 24 characters of Base64 (MIME alphabet, "=" padding, no line breaks).
std::string PasswordDigest(std::string_view password);
