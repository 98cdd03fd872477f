// A library beside the program that only some commands need (sound, the
// print system, metafile pictures): opened by absolute path from the program
// folder when first used, so a start that needs none of them never loads
// them, and never one found on a search path or in the current folder.
#pragma once

#include <mutex>
#include <string>

class TProgramLibrary {
 public:
  // FileName is the library's name in the program folder; Purpose says what
  // is not available without it ("printing to a print queue").
  TProgramLibrary(const char* fileName, const char* purpose) : fileName_(fileName), purpose_(purpose) {}
  TProgramLibrary(const TProgramLibrary&) = delete;
  TProgramLibrary& operator=(const TProgramLibrary&) = delete;

  // The address of the entry point Name; null when the library cannot be
  // loaded or has no such entry. The first failure is reported once as a
  // warning naming the library and what is not available; the library stays
  // loaded to the program's end.
  void* Entry(const char* name);
  template <typename Pointer>
  Pointer EntryAs(const char* name) {
    return reinterpret_cast<Pointer>(Entry(name));
  }

  // Why the last Entry failed; empty while none has.
  std::string Error() const;

 private:
  void Fail(const std::string& error);

  const char* fileName_;
  const char* purpose_;
  mutable std::mutex mutex_;
  void* handle_ = nullptr;
  bool tried_ = false;
  bool reported_ = false;
  std::string error_;
};

// The folder the libraries are loaded from: the running program's own
// folder, unless set (a test program lies in another folder than the
// programs' libraries). Set it before the first library is used.
std::string ProgramLibraryFolder();
void SetProgramLibraryFolder(const std::string& folder);
