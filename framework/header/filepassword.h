// TFilePassword: the one place a return file keeps its password while it is
// open. The text is Windows-1252 in upper case, at most kMaxFilePassword
// characters, in a fixed buffer that is wiped when the password changes and
// when the holder goes away. It is never copied into a string: readers take
// a view for the moment they derive a key or a check from it.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

inline constexpr std::size_t kMaxFilePassword = 32;

class TFilePassword {
 public:
  TFilePassword() = default;
  ~TFilePassword() { Clear(); }
  TFilePassword(const TFilePassword&) = delete;
  TFilePassword& operator=(const TFilePassword&) = delete;

  // Takes the user's text (UTF-8 or UTF-16) and keeps it in Windows-1252
  // upper case. Raises EKBFileException, keeping the password it had, when
  // the text is longer than kMaxFilePassword characters or holds a
  // character Windows-1252 has no byte for.
  void SetFromUtf8(std::string_view utf8);
  void SetFromUtf16(std::u16string_view utf16);
  // Takes text already in Windows-1252 (a host's answer to the password
  // question): upper-cased, refused as above when too long.
  void SetFromCp1252(std::string_view text);
  // Moves the other holder's password here; the other is left empty.
  void TakeFrom(TFilePassword& other);
  void Clear();

  bool Empty() const { return length_ == 0; }
  // The upper-case Windows-1252 bytes; valid until the password changes.
  std::string_view View() const { return {buffer_.data(), length_}; }
  bool Equals(const TFilePassword& other) const { return View() == other.View(); }

 private:
  void SetConverted(bool converted, std::string& text);

  std::array<char, kMaxFilePassword> buffer_{};
  std::size_t length_ = 0;
};

// Overwrites a string's bytes in a way the compiler keeps, then empties it:
// for the short-lived copies a conversion of the password makes.
void WipeText(std::string& text);
