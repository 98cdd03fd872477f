// Three-way results as the collections' compare functions return them:
// below zero, zero or above zero, always -1, 0 or 1.
#pragma once

// -1 when A sorts before B, 1 after it, 0 when they are equal.
template <class T>
constexpr int CompareValues(T a, T b) {
  return a < b ? -1 : (a > b ? 1 : 0);
}

// The sign of a difference or of another compare function's result.
constexpr int SignOf(long long value) { return value < 0 ? -1 : (value > 0 ? 1 : 0); }
