// The filing schema's character patterns: a pattern such as
// "[A-Za-z0-9 &amp;&apos;\(\)\*,\-\./]*" is compiled once into a table of
// the character codes it allows, a text is checked against it, and the five
// characters that are special in XML are escaped. The audit checks the
// return's texts with it and the filing document escapes with it.
//
// Compiling reads the pattern from its start: "A", "a" and "0" each allow
// their whole range (A-Z, a-z, 0-9) and skip the three characters of the
// range; "\" allows the character after it; "&name;" allows the character
// of the entity whose name holds the collected text (&amp, &apos, &quot, &lt,
// &gt); "[", "]" and "*" are skipped; any of "(", ")", "-", ".", "?", "{",
// "|", "}" stops compiling, so those are written escaped; every other
// character allows itself. Nothing else of the pattern languages is known.
#pragma once

#include <array>
#include <string>
#include <string_view>

// The character codes a pattern allows: Allowed[c] for the byte c. The zero
// byte is never allowed, so a text holding one fails every pattern.
struct TPatternRecord {
  std::string Pattern;
  std::array<bool, 256> Allowed{};
};

// Fills the record's table from its pattern.
void CompilePattern(TPatternRecord& record);

// True when every character of Text is allowed by Pattern (compiled once
// per pattern text and kept for the life of the module). With
// IgnoreLineBreaks, CR and LF pass unchecked. NeedsEscape tells whether the
// characters checked hold one of the five special characters; when the
// whole text passes and it does, Text is escaped in place (EscapeXmlText).
// A failing text is left unchanged.
bool MatchPattern(std::string_view pattern, std::string& text, bool& needsEscape, bool ignoreLineBreaks);

// Every double quote, ampersand, apostrophe, less-than and greater-than sign
// replaced by "&quot;", "&amp;", "&apos;", "&lt;" and "&gt;" in one pass, so
// an ampersand that begins an inserted reference is not escaped again, while
// one the text already held is ("&amp;" becomes "&amp;amp;").
void EscapeXmlText(std::string& text);
std::string EscapedXmlText(std::string_view text);

// True when Text holds one of the five special characters (all of it is
// looked at, a zero byte included).
bool HasXmlSpecialChars(std::string_view text);
