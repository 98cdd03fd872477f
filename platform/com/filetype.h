// File types in the classes-root hive: an extension names a programmatic
// identifier, which carries the type's description, icon and open command.
//   {Extension}                          default: the programmatic identifier
//   {ProgID}                             default: the description
//   {ProgID}\DefaultIcon                 default: "<module path>,<icon index>"
//   {ProgID}\Shell\Open\Command          default: the open command
#pragma once

#include <string>

namespace com {

struct FileType {
  std::string extension;    // ".S03"
  std::string progId;       // "Fiscora.SA.2003"
  std::string description;  // "Fiscora SA 2003"
  std::string command;      // empty: the default open command (below)
  int iconIndex = 0;        // icon of the module's own file
};

// The open command of a program: its path, a blank and "%1" in double
// quotes; the empty text when the program file does not exist. A path with
// a blank is itself put in double quotes so the command still splits right.
std::string OpenCommand(const std::string& programPath);

// Registers (doRegister) or removes a file type. modulePath is the absolute
// path of the library or program that registers it: its icons serve the
// type, and without a command of its own the type is opened by exeName
// (its file name only) in the module's folder. Removing deletes the keys of
// the extension and of the identifier. False when the hive cannot be written.
bool RegisterFileType(const std::string& modulePath, const std::string& exeName, const FileType& type, bool doRegister);

}  // namespace com
