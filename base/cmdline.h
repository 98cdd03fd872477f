// Command-line switches of the programs.
//
// A switch is a word after "-" or "/", compared in any letter case. On this
// platform every absolute path begins with "/", so "/word" counts as a switch
// only when no file or folder of that path exists; "-word" always does, and
// a plain name such as "multi" is never a switch.
#pragma once

#include <string>
#include <vector>

// Whether the argument is a switch (by the rule above).
bool IsSwitchArgument(const std::string& argument);

// Whether any argument is the switch named name.
bool FindCmdLineSwitch(const std::vector<std::string>& arguments, const std::string& name);

// The first argument that is a file name: neither empty nor a switch. Empty
// when every argument is a switch or there is none.
std::string FirstFileArgument(const std::vector<std::string>& arguments);
