// File names of the running program and its modules, and the absolute names
// of existing files (long and short names are one and the same here).
#pragma once

#include <string>

// The full file name of the module (program or library) that holds this code.
std::string ModuleFileName();
// The full file name of the running program.
std::string ProgramFileName();

// The full name of the file when it exists; else the file in the program
// folder (the folder of the module that holds this code) when it is there;
// else the name unchanged.
std::string LocateProgramFile(const std::string& fileName);

// The absolute path of an existing file (not a folder); empty when none.
std::string LongPathName(const std::string& path);
// The last component of an existing path; empty when nothing is there.
std::string LongFileNamePart(const std::string& path);
// The absolute path of an existing file or folder; empty for an empty or
// missing path.
std::string ShortPathName(const std::string& path);
