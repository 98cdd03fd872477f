// What a log or a window shows in place of a secret (a password or its
// digest), whatever the secret's length, so that not even its size shows.
#pragma once

inline constexpr char kSecretMask[] = "********";
