// Character data of the XML object model. Values are stored as they stand
// in the document (references unresolved), so text taken from elsewhere is
// escaped before it is stored, and a stored value is unescaped before it is
// shown as plain text.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// "&", "<" and ">" as references; with quotes also both quote characters
// ("&quot;" and "&#39;", which HTML takes too), for text that goes between
// the quotes of an attribute.
std::string XmlEscape(std::string_view text, bool quotes = false);
// All five special characters as their predefined entities ("&amp;",
// "&lt;", "&gt;", "&quot;", "&apos;"), as the filing and update services'
// schemas write them.
std::string XmlEscapeNamed(std::string_view text);

// The code point a reference's body stands for ("amp", "#38", "#x26"): one
// of the five predefined entities or a decimal or hexadecimal character
// reference up to U+10FFFF; nothing for any other body.
std::optional<char32_t> XmlReference(std::string_view body);

// The five predefined entities and decimal or hexadecimal character
// references resolved (characters above 127 written as UTF-8); any other
// "&" stays as it is.
std::string XmlUnescape(std::string_view text);
