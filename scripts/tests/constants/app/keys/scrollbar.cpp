// Keeps constants for one source file; 2147483648 is 0x80000000, one above the largest signed
// 32-bit number.
constexpr TColor clScrollBar = static_cast<TColor>(2147483648U);
constexpr char kEscape = '\\';
constexpr std::string_view kDateFormat = "dd/mm/yyyy";
constexpr std::uint8_t kLeft = 0x25;
constexpr const char* kCountValue = "Count";
