// Text, fixed-width field, checksum and folder routines of the calculation
// module. Plain functions without state; texts are Windows-1252 bytes and
// letter case follows the fixed Windows-1252 tables, never the process locale.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class TMemoryStream;

// ---- Texts ----

// Upper case, then À Â Ä to A, Ç to C, È É Ê Ë to E, Î Ï to I, Ô to O and
// Ù to U; no other character changes.
std::string FoldAccentsUpper(std::string_view text);

// Carriage returns and line feeds become single blanks (none at the start and
// none after a blank); the output is cut after MaxLength characters (negative:
// no limit) and "..." is appended when input was left over.
std::string MakeOneLine(std::string_view text, int maxLength);

// The text without any carriage return or line feed.
std::string RemoveLineBreaks(std::string_view text);

// The text without carriage returns, blanks and "-".
std::string StripBlanksAndHyphens(std::string_view text);

// The text without any of the characters . / : < > \ (so it can serve as a
// file name).
std::string StripPathChars(std::string_view text);

// "Last, First Initial" when both names are given, "LastFirst Initial" when
// one is, each without trailing blanks; Default when both names are empty.
std::string FormatPersonName(std::string_view lastName, std::string_view firstName,
                             std::string_view initial, std::string_view defaultName);

// The number formed by the characters of Text at the positions where Mask has
// "#" (over the shorter of the two); 0 when one of them is not a digit or the
// number does not fit 64 bits.
std::int64_t ReadMaskDigits(std::string_view mask, std::string_view text);

// The mask with its "#" positions filled from the right with the decimal
// digits of Number (of its magnitude when negative); positions left over get
// "0", digits beyond the positions are dropped; other characters stay.
std::string FillMaskDigits(std::string_view mask, std::int64_t number);

// The text with the number formed by all its digits increased by 1 and written
// back into the same digit positions, so "Copy 9" gives "Copy 0".
std::string IncrementTextNumber(std::string_view text);

// The code of the first entry of a packed value list (entries of a code byte,
// a caption and a zero byte, ended by an entry with an empty caption) whose
// caption equals Text, both folded with FoldAccentsUpper; -1 when none
// matches or when the list or the text is missing (empty). Reading never
// goes past the end of List.
int FindPackedTextExact(std::string_view list, std::string_view text);

// ---- Fixed-width fields ----
// Each writes into Field[0..N] (N + 1 characters, no terminator) and ignores
// any error: a negative N, a missing field or a date that cannot be decoded
// leaves the field as it was.

// The date (day count from 30 December 1899) formatted with the first N + 1
// letters of "yyyymmdd"; the field is padded on the right with blanks when the
// text is shorter.
void PutDateField(char* field, int highIndex, double date);
// The time of day formatted with the first N + 1 letters of "hhnnss" (24-hour).
void PutTimeField(char* field, int highIndex, double date);
// The decimal digits of Number padded on the left with PadChar to N + 1
// characters; a longer number keeps its first N + 1 characters.
void PutNumberField(char* field, int highIndex, std::int64_t number, char padChar);
// The text padded on the right with PadChar to N + 1 characters, or cut to N + 1.
void PutTextField(char* field, int highIndex, std::string_view text, char padChar);

// ---- Checksums ----
// The reflected CRC-32 (polynomial 0xEDB88320) started at 0xFFFFFFFF and not
// inverted at the end: the bitwise complement of the usual CRC-32.

// Over the bytes of a zero-terminated text (up to its first zero byte); an
// empty text gives 0xFFFFFFFF.
std::uint32_t StringCRC32(std::string_view text);
// Over all the bytes of a memory stream.
std::uint32_t StreamCRC32(const TMemoryStream& stream);

// ---- Folders and files ----
// Paths are POSIX paths; folders are given without a trailing "/" unless
// a function says otherwise.

// Environment variables written as %NAME% replaced by their values; a name
// that is not set stays as written.
std::string ExpandEnvironment(std::string_view text);

// The user's shell folder Name: the value Name of the current user's key
// "\Software\Microsoft\Windows\CurrentVersion\Explorer\User Shell Folders"
// with environment variables expanded; when that is missing or empty, the
// same value of "...\Explorer\Shell Folders"; when that is empty too, Default.
std::string ShellFolderPath(const std::string& name, const std::string& defaultPath);

// The user's documents folder of the XDG user directories: XDG_DOCUMENTS_DIR
// of $XDG_CONFIG_HOME/user-dirs.dirs (default ~/.config), else that
// environment variable, else ~/Documents.
std::string XdgDocumentsFolder();

// ShellFolderPath("Personal", XdgDocumentsFolder()): a value the settings
// store holds wins, else the XDG documents folder.
std::string PersonalFolder();

// "<PersonalFolder>/My Caprisa Data/" (with the trailing "/").
std::string UserDataFolder();

// Creates every missing folder of an absolute path. A relative path creates
// nothing and gives false. When a folder cannot be created the result is
// false and, with RaiseOnError, Exception "Unable to create directory: "%s""
// is raised with the path.
bool ForceFolders(const std::string& path, bool raiseOnError);

// When the file exists, it is given the new extension (".803"), replacing any
// file of that name. True when the file was renamed.
bool RenameToExtension(const std::string& fileName, const std::string& extension);

// The file name without its folder (after the last "/", "\" or ":") and
// without its extension (from the last "."); a name without "." stays whole.
std::string ExtractBaseName(std::string_view fileName);
