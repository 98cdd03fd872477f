constexpr std::int32_t kPostCodeLength = 8;   // a test's own number
constexpr char kHistory[] = "LaunchHistory";  // a test's own text
