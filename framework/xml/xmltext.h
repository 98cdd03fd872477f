// Character data of the XML object model. Values are stored as they stand
// in the document (references unresolved), so text taken from elsewhere is
// escaped before it is stored, and a stored value is unescaped before it is
// shown as plain text.
#pragma once

#include <string>
#include <string_view>

// "&", "<" and ">" as references; with quotes also both quote characters,
// for text that goes between the quotes of an attribute.
std::string XmlEscape(std::string_view text, bool quotes = false);

// The five predefined entities and decimal or hexadecimal character
// references resolved (characters above 127 written as UTF-8); any other
// "&" stays as it is.
std::string XmlUnescape(std::string_view text);
