// Entering the calculator's lines into a return and listing what its
// recalculation wrote, through the module's interfaces only (as the main
// program does): a reference in the module's reference grammar
// ("SA100.B[3]", "SA101.R[1,11]" copy 1, "SA105FurnishedTable.R[0,3]"
// row 0, "SPOUSE." for the spouse's field).
#pragma once

#include <functional>
#include <istream>
#include <ostream>
#include <string>
#include <string_view>

class IKBFile;
struct TQReference;

namespace retcalc {

// Writes Line's value as an entry does: the spouse is added for a spouse's
// field, a missing copy or row is made, a "!" value sets the field's
// override first, and the field's form is marked included once the field
// holds an entered value. A text is UTF-8, stored as Windows-1252; the
// reference's indexes must be whole numbers that name the field as written.
// Raises std::runtime_error naming what is wrong.
void EnterLine(IKBFile& file, const std::string& line);

// Enters every line of Text or Input (blank lines and "#" comments
// skipped). Raises std::runtime_error "line N: reason" for the first bad line.
void EnterLines(IKBFile& file, std::string_view text);
void EnterLines(IKBFile& file, std::istream& input);

// Enters the lines into a fresh return, recalculating after each as the
// main program does, and answers the number of the first line whose
// recalculation overflows an amount; 0 when none does.
int FirstOverflowingLine(IKBFile& file, std::string_view text);
int FirstOverflowingLine(IKBFile& file, std::istream& input);

// Which fields PrintCalculated lists: those whose flag word says the
// calculation wrote them, or those and every other field holding a value
// (the plain writes of the calculation, such as the summary, and the
// user's entries), or those and every field with a flag set, each with its
// flag word less the session's change-source bits (a whole state of the
// return, to compare two of them).
enum class PrintScope { Calculated, EveryValue, EveryValueAndFlags };

// Prints "reference = value" for each field of the return in Scope, the
// first client's then the spouse's, in the order of the data structure
// (group, copy, row; numbers, texts, then choices); an overridden field's
// value is followed by "!", and with EveryValueAndFlags by " flags=0x..".
// Texts are printed in UTF-8. WriteCalculated hands the same lines to
// Write, several whole lines at a time.
using TextSink = std::function<void(std::string_view)>;
void PrintCalculated(IKBFile& file, std::ostream& output, PrintScope scope = PrintScope::Calculated);
void WriteCalculated(IKBFile& file, PrintScope scope, const TextSink& write);

// The field's reference in the grammar EnterLine reads ("SA101.R[1,11]").
std::string FieldReferenceText(IKBFile& file, const TQReference& reference);

}  // namespace retcalc
