// TGroupName: the name of a group's data-structure item, in 16 bytes. The
// module's own groups are named by literals, which a name keeps by pointer
// (Lasting); any other name is copied into a block of its own. A client
// makes hundreds of groups, so a std::string each (32 bytes, and a block for
// every name longer than 15 characters) would cost pages of heap.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class TGroupName {
 public:
  TGroupName() = default;
  // Copies of the text.
  TGroupName(std::string_view name) { Copy(name); }                            // NOLINT: a name converts implicitly
  TGroupName(const std::string& name) : TGroupName(std::string_view(name)) {}  // NOLINT
  TGroupName(const char* name) : TGroupName(std::string_view(name)) {}         // NOLINT
  // Keeps Name by pointer: its text must outlive every group named by it (a
  // literal, or the name of a group that owns the one named).
  static TGroupName Lasting(std::string_view name) {
    TGroupName lasting;
    lasting.text_ = name.data();
    lasting.size_ = static_cast<std::uint32_t>(name.size());
    return lasting;
  }

  TGroupName(const TGroupName& other) { Assign(other); }
  TGroupName(TGroupName&& other) noexcept : text_(other.text_), size_(other.size_), owned_(other.owned_) {
    other.text_ = "";
    other.size_ = 0;
    other.owned_ = false;
  }
  TGroupName& operator=(const TGroupName& other) {
    if (this != &other) {
      Free();
      Assign(other);
    }
    return *this;
  }
  ~TGroupName() { Free(); }

  std::string_view View() const { return {text_, size_}; }
  bool Empty() const { return size_ == 0; }

 private:
  void Copy(std::string_view name) {
    if (name.empty()) return;
    char* text = new char[name.size()];
    name.copy(text, name.size());
    text_ = text;
    size_ = static_cast<std::uint32_t>(name.size());
    owned_ = true;
  }
  void Assign(const TGroupName& other) {
    if (other.owned_) {
      Copy(other.View());
    } else {
      text_ = other.text_;
      size_ = other.size_;
    }
  }
  void Free() {
    if (owned_) delete[] text_;
    text_ = "";
    size_ = 0;
    owned_ = false;
  }

  const char* text_ = "";
  std::uint32_t size_ = 0;
  bool owned_ = false;
};
