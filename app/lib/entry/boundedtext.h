// Editing routines of an entry control's text buffer. The buffer holds at
// most Capacity characters (the control's MaxLength); every routine keeps
// it so, refusing or cutting what does not fit, and treats a position past
// the end as the end.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Removes the character at Pos (nothing past the end).
void StrDeleteCharAt(std::string& text, std::size_t pos);
// Inserts Ch at Pos; false, with the text unchanged, when it is full.
bool StrInsertCharAt(std::string& text, char ch, std::size_t pos, std::size_t capacity);
// Inserts Count copies of Ch at Pos, as many as fit; answers how many.
std::size_t StrInsertChars(std::string& text, char ch, std::size_t pos, std::size_t count, std::size_t capacity);
// Removes Count characters from Pos; a count beyond the end cuts the text
// at Pos.
void StrDeleteRange(std::string& text, std::size_t pos, std::size_t count);
// Inserts as much of Insert at Pos as fits; answers how many characters.
std::size_t StrInsertText(std::string& text, std::string_view insert, std::size_t pos, std::size_t capacity);
// Leading and trailing blanks removed.
void StrTrimBlanks(std::string& text);
