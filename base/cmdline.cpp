/*
 * Sorts arguments into switches and file names by one test, IsSwitchArgument, so the two searches
 * cannot both accept the same argument.
 */
#include "base/cmdline.h"

#include <sys/stat.h>

#include "platform/cp1252.h"

bool IsSwitchArgument(const std::string& argument) {
  if (argument.size() < 2) return false;
  if (argument[0] == '-') return true;
  if (argument[0] != '/') return false;
  struct stat info {};
  // lstat looks at the path itself, not at a link's target, so even a dangling link counts as a
  // file name.
  return lstat(argument.c_str(), &info) != 0;
}

bool FindCmdLineSwitch(const std::vector<std::string>& arguments, const std::string& name) {
  for (const std::string& argument : arguments) {
    if (IsSwitchArgument(argument) && platform::cp1252::SameText(argument.substr(1), name)) return true;
  }
  return false;
}

std::string FirstFileArgument(const std::vector<std::string>& arguments) {
  for (const std::string& argument : arguments) {
    if (!argument.empty() && !IsSwitchArgument(argument)) return argument;
  }
  return std::string();
}
