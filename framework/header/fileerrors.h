// The return file's refusals that say what happened to which file. Each
// text names the file (Windows-1252, as the user gave it) and the cause.
#pragma once

#include <cstdint>
#include <string>

#include "framework/errors.h"

// A file whose bytes fail their check or do not hold together.
ECorruptData DamagedFile(const std::string& fileName);
// A file whose reading stopped on an error that does not say which file
// (a list index or a value out of range): said to be damaged, naming the
// file, then that error's text.
ECorruptData DamagedFileBecause(const std::string& fileName, const std::string& cause);
// A sealed file that will not open with the password given: the password
// is wrong, or the file was changed; the two cannot be told apart.
EKBFileException WrongPasswordOrDamaged(const std::string& fileName);
// A file larger than any return can be: its size and the largest a return
// may be, both in bytes.
EKBFileException FileTooLargeForAReturn(const std::string& fileName, std::int64_t size, std::int64_t largest);
// A return too large to save: the file it would make would be refused on
// opening (FileTooLargeForAReturn). Its size and the largest a return may
// be, both in bytes.
EKBFileException ReturnTooLargeToSave(const std::string& fileName, std::int64_t size, std::int64_t largest);
// A return one of whose forms (Place, in the user's words: groupplace.h)
// would save a
// record larger than a return's reader takes: its size and the largest, in
// bytes.
EKBFileException FormTooLargeToSave(const std::string& fileName, const std::string& place, std::int64_t size,
                                    std::int64_t largest);
// A file that another program holds open for editing.
EKBFileException FileInUse(const std::string& fileName);
// Why a file cannot be opened or written, from the system's errno: missing,
// no permission, a folder, in use by another program, the disk full.
std::string FileAccessText(const std::string& fileName, int error, bool writing);
