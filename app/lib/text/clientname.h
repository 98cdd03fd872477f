// The name a user knows a return's client by, wherever the program shows or
// prints it: its own name, or, while it has none, its place in the return
// ("Taxpayer", or "Spouse" for the second client of a couple's return).
#pragma once

#include <string>

class IKBClient;

inline constexpr char kUnnamedTaxpayer[] = "Taxpayer";
inline constexpr char kUnnamedSpouse[] = "Spouse";
inline constexpr char kUnnamedReturn[] = "(no name yet)";

std::string ClientNameForUser(IKBClient& client);

// A return's name (its file's display name of its clients) in words a user
// reads: "(no name yet)" while no client has a name.
std::string ReturnNameForUser(const std::string& displayName);

// Text that starts with the client's own name, with that name as the user
// knows it (a print heading built by the module from the client's name).
std::string WithClientNameForUser(IKBClient& client, const std::string& text);
