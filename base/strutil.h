// The text services that entry fields, the page viewer, the worksheet
// calculator, charts and the expression evaluator share: amount and date
// formatting (numfmt.h, datefmt.h), the CRC-32 step (crc32.h), packed lists
// and small text utilities. Texts are Windows-1252 bytes; letter case
// follows the fixed Windows-1252 tables, never the process locale. All
// routines are pure functions of their arguments and the user's locale
// settings and run on any thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "base/crc32.h"
#include "base/datefmt.h"
#include "base/numfmt.h"
#include "base/stringlist.h"

// ---- Packed and zero lists ----
// A packed list holds entries of one identifier byte and a zero-terminated
// text; an entry whose text is empty ends it. A zero list holds
// zero-terminated texts ended by an empty text. Reading never goes past the
// end of the bytes given, terminated or not.

// The text of the first entry with that identifier; empty when none.
std::string LookupPackedText(std::string_view list, int id);

// The Index-th text (from 0); empty past the end.
std::string GetZeroListItem(std::string_view list, int index);

// Compares in upper case without accents: the first entry whose text, up to
// its first ":" when it has one and that part is not empty, is a prefix of
// Text gives its identifier; failing that and with Substring set, the first
// entry whose whole text occurs in Text. ID -1 and false when none matches
// or Text or List is empty.
bool FindPackedText(std::string_view text, std::string_view list, int& id, bool substring);

// Each entry's text with its identifier as the object (read it back with
// PackedItemID); Numbered puts "0. " to "9. " then "A. " to "Z. " before the
// texts (nothing after the 36th). Null for a list without entries.
std::unique_ptr<TStringList> PackedListToStrings(std::string_view list, bool numbered);
int PackedItemID(const TStringList& strings, int index);

// ---- Text utilities ----

// 0 when the bytes are equal (or Count is 0); else 1 when the first
// differing byte of P1 is greater (unsigned), -1 when it is smaller.
int CompareBytes(const void* p1, const void* p2, std::size_t count);

// The upper-cased character after the first "&"; '\0' when none.
char GetAccelChar(std::string_view caption);

// Match results of MatchWildcard and MatchExtensionList.
inline constexpr int kMatchExact = 0;
inline constexpr int kMatchWildcard = 1;  // equal through a "?"
inline constexpr int kMatchNone = 2;

// Compares character by character, ASCII letters without regard to case,
// "?" on either side matching any one character; the texts must end at the
// same position.
int MatchWildcard(std::string_view a, std::string_view b);

// Each ";"-separated filter is cut to its part from the first "." ("*.S03"
// counts as ".S03", a filter without "." as empty) and matched against Name
// (an extension such as ".S03"); the first result that is not kMatchNone,
// else kMatchNone.
int MatchExtensionList(std::string_view name, std::string_view filters);

// CR and LF replaced by blanks.
std::string NewlinesToBlanks(std::string_view text);

// 1-based position of the first Ch at or after Start (1-based); 0 when none.
int PosFrom(std::string_view text, int start, char ch);

// Without leading blanks and commas; a blank or comma that follows the same
// character is dropped (runs of one separator shrink to one); without
// trailing blanks, commas and colons.
std::string CollapseSeparators(std::string_view text);

std::string StripAmpersands(std::string_view text);

// Letters (of the Windows-1252 character set) and digits only.
std::string AlphaNumericOnly(std::string_view text);

std::string RemoveBlanksAndCR(std::string_view text);
std::string RemoveChar(std::string_view text, char ch);

char LowerChar(char ch);
char UpperChar(char ch);
// Upper case of the ASCII letters a-z only; every other byte is unchanged.
std::string AsciiUpperCase(std::string_view text);
