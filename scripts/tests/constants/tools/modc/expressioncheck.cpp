// Defines constants in varied spellings: 0xFFFF is 65535, and the pieces of kHistorySection join
// to LaunchHistory.
constexpr int32_t kLastFormNumber = 0xFFFF;  // above: field definitions
constexpr int32_t kWarning = 0;
inline constexpr char kHistorySection[] =
    "Launch"
    "History";  // pieces joined over lines
// 0x0C0C is 12 * 256 + 12 = 3084, which fits a signed 16-bit integer.
inline constexpr int16_t kFrenchLanguageId = 0x0C0C;
constexpr int kReadTimeoutMs = 2000;
constexpr int kPageHeight = 2700;
constexpr std::uint32_t kSystemBit = static_cast<std::uint32_t>(0x80000000u);
