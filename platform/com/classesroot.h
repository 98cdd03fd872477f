// The classes-root hive as the class registry and the file types write it:
// a key's default value, a string stored with its terminating zero.
#pragma once

#include <optional>
#include <string>

namespace platform {
class RegistryStore;
}

namespace com {

// The classes-root hive of the settings store.
platform::RegistryStore& ClassesRoot();

// The key's default string, without its terminating zero; none when the key
// or its default value is missing or holds no string.
std::optional<std::string> ReadDefaultString(const std::string& keyPath);

// Creates the key when needed and sets its default value to the text.
bool WriteDefaultString(const std::string& keyPath, const std::string& text);

// Deletes the key; true when it is gone, also when it never was there.
bool DeleteKeyIfPresent(const std::string& keyPath);

}  // namespace com
