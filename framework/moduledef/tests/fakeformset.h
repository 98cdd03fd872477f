// A module definition for the tests of the lists that ask one for form
// names, module strings and groups: a few forms with template names, a few
// module strings and a few groups with text-field counts.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/filer.h"
#include "framework/moduledef/formsetservices.h"
#include "framework/stream.h"
#include "platform/cp1252.h"

class FakeFormSet : public FormSetServices {
 public:
  struct Group {
    std::string name;
    std::int32_t textCount;
  };

  std::map<std::int32_t, std::string> templateNames;  // form number -> template name
  std::map<std::int32_t, std::string> moduleStrings;
  std::vector<Group> groups;  // group number = position

  std::int32_t FindUniqueName(const std::string& name) override {
    for (const auto& [number, text] : templateNames) {
      if (platform::cp1252::SameText(text, name)) return number;
    }
    return -1;
  }

  // Style 5 is the short name (the same text as the template name in this
  // module); style 7 the template name with "-" and the page list.
  std::string GetFieldLocationText(std::int32_t style, std::int32_t formNumber, std::uint16_t,
                                   std::uint32_t pages) override {
    auto found = templateNames.find(formNumber);
    if (found == templateNames.end()) return {};
    std::string text = found->second;
    if (style == 7 && pages != 0) text += "-" + PageList(pages);
    return text;
  }

  std::string GetLanguageString(std::int32_t number) override {
    auto found = moduleStrings.find(number);
    return found == moduleStrings.end() ? std::string() : found->second;
  }

  std::int32_t FindGroupNumber(const std::string& name) override {
    for (std::size_t i = 0; i < groups.size(); ++i) {
      if (platform::cp1252::SameText(groups[i].name, name)) return static_cast<std::int32_t>(i);
    }
    return -1;
  }

  std::string GetGroupName(std::int32_t group) override {
    return group >= 0 && group < static_cast<std::int32_t>(groups.size()) ? groups[group].name : std::string();
  }

  std::int32_t GetGroupTextCount(std::int32_t group) override {
    return group >= 0 && group < static_cast<std::int32_t>(groups.size()) ? groups[group].textCount : 0;
  }

 private:
  static std::string PageList(std::uint32_t pages) {
    std::string list;
    for (int bit = 1; pages != 0 && pages != 0x7FFFFFFF; ++bit, pages >>= 1) {
      if ((pages & 1) == 0) continue;
      if (!list.empty()) list += ",";
      list += std::to_string(bit);
    }
    return list;
  }
};

using ListBytes = std::vector<std::uint8_t>;

// What Save writes into a fresh memory stream.
template <class List>
ListBytes SavedBytes(List& list) {
  TKBFiler filer(std::make_unique<TMemoryStream>());
  list.Save(filer);
  return static_cast<TMemoryStream*>(filer.Stream())->Bytes();
}

// Loads the list from the bytes; the bytes left over.
template <class List>
std::int64_t LoadFrom(List& list, const ListBytes& bytes) {
  TKBFiler filer(std::make_unique<TMemoryStream>(bytes));
  list.Load(filer);
  return filer.Remaining();
}

// Little-endian builder of stored bytes for the layout tests.
class ByteWriter {
 public:
  ByteWriter& U8(std::uint8_t value) {
    bytes_.push_back(value);
    return *this;
  }
  ByteWriter& I16(std::int16_t value) { return Raw(value, 2); }
  ByteWriter& I32(std::int32_t value) { return Raw(value, 4); }
  ByteWriter& Str(const std::string& text) {
    I16(static_cast<std::int16_t>(text.size()));
    bytes_.insert(bytes_.end(), text.begin(), text.end());
    return *this;
  }
  ByteWriter& Bytes(const ListBytes& more) {
    bytes_.insert(bytes_.end(), more.begin(), more.end());
    return *this;
  }
  const ListBytes& Get() const { return bytes_; }

 private:
  ByteWriter& Raw(std::int64_t value, int size) {
    for (int i = 0; i < size; ++i)
      bytes_.push_back(static_cast<std::uint8_t>(static_cast<std::uint64_t>(value) >> (8 * i)));
    return *this;
  }
  ListBytes bytes_;
};
