// Attributes of the XML object model: a name and a value taken from an
// attribute text (name, "=", quote, value, quote), and the owning list of
// an element's attributes. Texts are 8-bit and pass through unchanged.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/object.h"

// One attribute, read from its text by SetText.
class TXmlAttribute : public TObject {
 public:
  TXmlAttribute() = default;
  explicit TXmlAttribute(std::string_view text) { SetText(text); }

  // Name is everything before the first "=" (the whole text without one),
  // kept as it stands, blanks included; Value runs from the first quote
  // after that "=" to the next quote of the same kind, or to the end.
  void SetText(std::string_view text);

  const std::string& Name() const { return name_; }
  const std::string& Value() const { return value_; }

 private:
  std::string name_;
  std::string value_;
};

// The attributes of one element, owned, in the order parsed or added.
class TXmlAttributes {
 public:
  int Count() const { return static_cast<int>(items_.size()); }
  TXmlAttribute* Items(int index) const { return items_.at(static_cast<std::size_t>(index)).get(); }
  void Clear() { items_.clear(); }

  // Each attribute as name="value" and one blank, in list order. A value
  // that holds a double quote is written between single quotes instead, so
  // that what was read between single quotes reads back the same.
  std::string GetText() const;
  // Appends the attributes of an attribute text (see the .cpp); a text
  // without any complete name="value" adds nothing.
  void Parse(std::string_view text);
  // The first attribute whose name, without blanks around it, equals Name
  // ignoring letter case; null when none.
  TXmlAttribute* Find(std::string_view name) const;
  std::string GetValue(std::string_view name, const std::string& defaultValue) const;

 private:
  std::vector<std::unique_ptr<TXmlAttribute>> items_;
};
