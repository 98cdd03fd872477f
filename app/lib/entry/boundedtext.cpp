/*
 * Edits a string in place, cutting insertions to the room left under the capacity and checking or
 * clamping positions first, because std::string's insert and erase throw for a position past the
 * end. Nothing is kept between calls.
 */
#include "app/lib/entry/boundedtext.h"

#include <algorithm>

#include "platform/trim.h"

namespace {

// Text already longer than the capacity has room 0; a plain subtraction would wrap to a huge
// unsigned value.
std::size_t Room(const std::string& text, std::size_t capacity) {
  return text.size() < capacity ? capacity - text.size() : 0;
}

}  // namespace

void StrDeleteCharAt(std::string& text, std::size_t pos) {
  if (pos < text.size()) text.erase(pos, 1);
}

bool StrInsertCharAt(std::string& text, char ch, std::size_t pos, std::size_t capacity) {
  if (Room(text, capacity) == 0) return false;
  text.insert(std::min(pos, text.size()), 1, ch);
  return true;
}

std::size_t StrInsertChars(std::string& text, char ch, std::size_t pos, std::size_t count, std::size_t capacity) {
  // With 7 characters, a capacity of 10 and a count of 5, n is 3.
  const std::size_t n = std::min(count, Room(text, capacity));
  text.insert(std::min(pos, text.size()), n, ch);
  return n;
}

void StrDeleteRange(std::string& text, std::size_t pos, std::size_t count) {
  if (pos < text.size()) text.erase(pos, count);
}

std::size_t StrInsertText(std::string& text, std::string_view insert, std::size_t pos, std::size_t capacity) {
  const std::size_t n = std::min(insert.size(), Room(text, capacity));
  text.insert(std::min(pos, text.size()), insert.substr(0, n));
  return n;
}

void StrTrimBlanks(std::string& text) { text = std::string(platform::Trim(text, " ")); }
