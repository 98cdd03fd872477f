constexpr std::int32_t kLocaleFrenchCanada = 3084;
constexpr int kFirstPage = 1234, kUnused = 0;
constexpr int kFirstRow = 1234;
constexpr int kWideUnits = 2000;
constexpr std::uint16_t kNoCode = 65535;
constexpr std::uint32_t kHighBit = 0x80000000u;
constexpr int kListHeight = 2700;  // own fact: a list's height that matches a page's by chance
