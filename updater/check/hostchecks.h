// What a check asks of the machine before it goes on: a network address,
// and the right to change the program's folders.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace update {

// True when the machine has an address other than a loopback one.
bool HasLocalAddress();

// True when this user may create and replace files in every one of the
// folders that exists (the program, patch and backup folders).
bool HasAdminRights(const std::vector<std::string>& folders);

// Dialling a connection: there is no dial-up library here, so the answer is
// always 1, the answer for a missing library.
int InternetDial(std::uint32_t flags);

}  // namespace update
