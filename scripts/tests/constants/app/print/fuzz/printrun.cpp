// Fixes a name length of 28 at compile time.
constexpr std::int32_t kNameLength = 28;
