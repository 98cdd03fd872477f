// A text of a stored definition: either a view of bytes that outlive it (a
// module's resource, kept loaded by the list that owns the entry) or its own
// copy. A module holds many form definitions with about ten texts each that
// most runs never read; viewing them keeps an entry small and makes no heap
// block per text.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <span>
#include <string>
#include <string_view>

class TKBFiler;

class TDefinitionText {
 public:
  TDefinitionText() = default;
  // Copies Text.
  explicit TDefinitionText(std::string_view text) { Assign(text); }
  // A view of the stored text at Stored (Int16 length above 0, then its
  // bytes), which must outlive the text and every copy of it.
  static TDefinitionText ViewingStored(const std::uint8_t* stored);

  TDefinitionText(const TDefinitionText& other);
  TDefinitionText(TDefinitionText&& other) noexcept : bits_(other.bits_) { other.bits_ = 0; }
  TDefinitionText& operator=(const TDefinitionText& other);
  TDefinitionText& operator=(TDefinitionText&& other) noexcept;
  // Copies Text (which may lie in this text's own bytes).
  TDefinitionText& operator=(std::string_view text) {
    Assign(text);
    return *this;
  }
  ~TDefinitionText() { Free(); }

  std::string_view View() const;
  std::string Str() const { return std::string(View()); }
  operator std::string() const { return Str(); }  // NOLINT: reads as the string it holds
  bool empty() const { return bits_ == 0; }
  std::size_t size() const { return View().size(); }
  void clear() { Free(); }
  // True while the text views bytes it does not own.
  bool IsView() const { return (bits_ & kViewBit) != 0; }

  friend bool operator==(const TDefinitionText& a, std::string_view b) { return a.View() == b; }
  friend bool operator==(const TDefinitionText& a, const TDefinitionText& b) { return a.View() == b.View(); }

 private:
  // Addresses of this process never have the top bit set (a view whose
  // address has it is copied instead), so it marks a view.
  static constexpr std::uintptr_t kViewBit = std::uintptr_t{1} << (sizeof(std::uintptr_t) * 8 - 1);

  void Assign(std::string_view text);
  void Free();

  // 0 for an empty text; a view: kViewBit and the address of the stored
  // Int16 length; an owned text: the address of a block of its UInt32
  // length, then its bytes. One word: an entry holds about ten texts.
  std::uintptr_t bits_ = 0;
};

std::ostream& operator<<(std::ostream& out, const TDefinitionText& text);

// A stored text (Int16 length, then its bytes) at the filer's place: a view
// of Viewed (the bytes the filer reads, which must outlive the text) when
// Viewed is given, else a copy. EReadError when the bytes left are short.
TDefinitionText ReadDefinitionText(TKBFiler& filer, std::span<const std::uint8_t> viewed);

// An entry of a form-information list that can keep its texts in the bytes
// it is read from.
class TViewingDefinition {
 public:
  // As ReadDefinition from a filer over Viewed (a module's resource that
  // outlives the entry: the list keeps its module): the texts view Viewed
  // in place of being copied. Empty Viewed reads as ReadDefinition.
  virtual void ReadDefinitionViewing(TKBFiler& filer, std::span<const std::uint8_t> viewed) = 0;

 protected:
  ~TViewingDefinition() = default;
};
