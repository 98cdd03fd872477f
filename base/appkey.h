// The program's own key in the registry: "\Software\Orvane\<name>".
#pragma once

#include <string>

// "\Software\Orvane\<name>", where name is the running program's file name
// cut before its first "."; built on first use and kept for the process.
std::string AppRegistryKey();
// Replaces the key AppRegistryKey answers from then on.
void SetAppRegistryKey(const std::string& key);
// The same for a given program path ("/opt/My.Tax" gives "\Software\Orvane\My").
std::string AppRegistryKeyFor(const std::string& programPath);
