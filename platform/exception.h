// Base of every exception the system raises. It carries the user-visible
// message text. Default visibility so that a catch in the main program sees
// exception types thrown inside the calculation module.
#pragma once

#include <stdexcept>
#include <string>

#define FISCORA_EXPORT __attribute__((visibility("default")))

class FISCORA_EXPORT Exception : public std::runtime_error {
 public:
  explicit Exception(const std::string& message) : std::runtime_error(message) {}
  std::string Message() const { return what(); }
};

// Formats a message that holds one "%s" or "%d" placeholder.
std::string FormatMessage1(const std::string& pattern, const std::string& argument);
std::string FormatMessage1(const std::string& pattern, long long argument);
