/*
 * Turns typed text into an upper-case Windows-1252 password in a fixed buffer. The two Unicode
 * setters convert into a local string, and SetConverted passes it to SetFromCp1252 and then wipes
 * it.
 */
#include "framework/header/filepassword.h"

#include <algorithm>

#include "framework/errors.h"
#include "platform/cp1252.h"
#include "platform/wipe.h"

namespace {

constexpr char kPasswordTooLong[] = "The password is longer than 32 characters.";
constexpr char kPasswordNotStorable[] = "The password holds a character that a return file cannot store.";

}  // namespace

void WipeText(std::string& text) {
  // Wiped before clear, which resets the size but need not erase the bytes.
  if (!text.empty()) platform::Wipe(text.data(), text.size());
  text.clear();
}

void TFilePassword::SetFromUtf16(std::u16string_view utf16) {
  std::string text;
  SetConverted(platform::cp1252::FromUtf16Exact(utf16, text), text);
}

void TFilePassword::SetFromUtf8(std::string_view utf8) {
  std::string text;
  SetConverted(platform::cp1252::FromUtf8Exact(utf8, text), text);
}

// Takes a converted text (when it converted), wiping the copy either way.
void TFilePassword::SetConverted(bool converted, std::string& text) {
  try {
    if (!converted) throw EKBFileException(kPasswordNotStorable);
    SetFromCp1252(text);
  } catch (...) {
    WipeText(text);
    throw;
  }
  WipeText(text);
}

void TFilePassword::SetFromCp1252(std::string_view text) {
  // Checked before Clear, so a refused text leaves the old password in place: 32 characters fit
  // exactly, 33 throw.
  if (text.size() > kMaxFilePassword) throw EKBFileException(kPasswordTooLong);
  Clear();
  for (std::size_t i = 0; i < text.size(); ++i) buffer_[i] = platform::cp1252::ToUpper(text[i]);
  length_ = text.size();
}

void TFilePassword::TakeFrom(TFilePassword& other) {
  // Otherwise Clear would erase the password before it is copied.
  if (&other == this) return;
  Clear();
  std::copy_n(other.buffer_.begin(), other.length_, buffer_.begin());
  length_ = other.length_;
  other.Clear();
}

void TFilePassword::Clear() {
  platform::Wipe(buffer_.data(), buffer_.size());
  length_ = 0;
}
