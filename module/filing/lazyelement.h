// A container element made by the first of its blocks that writes into it:
// absent while no block has asked for it.
#pragma once

#include <string>
#include <string_view>

#include "framework/xml/xmlnode.h"

class TLazyElement {
 public:
  TLazyElement(TXmlNode& parent, std::string_view name) : parent_(parent), name_(name) {}

  // The element, added to the parent at the end of its children on first use.
  TXmlNode& Node() {
    if (node_ == nullptr) node_ = parent_.AddChild(name_);
    return *node_;
  }

 private:
  TXmlNode& parent_;
  std::string name_;
  TXmlNode* node_ = nullptr;
};
