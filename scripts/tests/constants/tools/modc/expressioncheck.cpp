constexpr int32_t kLastFormNumber = 0xFFFF;  // above: field definitions
constexpr int32_t kWarning = 0;
inline constexpr char kHistorySection[] =
    "Launch"
    "History";  // pieces joined over lines
