/*
 * Writes or deletes the classes-root keys that tie a file extension to a description, an icon and
 * an open command, building the command from a program path when the type brings none.
 */
#include "platform/com/filetype.h"

#include <filesystem>

#include "platform/com/classesroot.h"

namespace com {

std::string OpenCommand(const std::string& programPath) {
  std::error_code error;
  // The error_code overload turns a failed lookup into false instead of an exception.
  if (programPath.empty() || !std::filesystem::is_regular_file(programPath, error)) return "";
  const bool quote = programPath.find(' ') != std::string::npos;
  return (quote ? "\"" + programPath + "\"" : programPath) + " \"%1\"";
}

bool RegisterFileType(const std::string& modulePath, const std::string& exeName, const FileType& type,
                      bool doRegister) {
  if (!doRegister) {
    // Kept in a variable so that the second key is deleted even when the first deletion fails.
    const bool extensionRemoved = DeleteKeyIfPresent(type.extension);
    return DeleteKeyIfPresent(type.progId) && extensionRemoved;
  }
  std::string command = type.command;
  if (command.empty()) {
    // Module "/opt/app/lib.so" with exeName "bin/tool" gives "/opt/app/tool".
    const std::filesystem::path folder = std::filesystem::path(modulePath).parent_path();
    command = OpenCommand((folder / std::filesystem::path(exeName).filename()).string());
  }
  return WriteDefaultString(type.extension, type.progId) && WriteDefaultString(type.progId, type.description) &&
         WriteDefaultString(type.progId + "\\DefaultIcon", modulePath + "," + std::to_string(type.iconIndex)) &&
         WriteDefaultString(type.progId + "\\Shell\\Open\\Command", command);
}

}  // namespace com
