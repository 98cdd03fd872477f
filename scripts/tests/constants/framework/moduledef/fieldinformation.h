/* Scopes two constants to a type; 65535 is the largest unsigned 16-bit number. */
struct TFieldInformation {
  static constexpr std::int32_t kLastFormNumber = 65535;
  static constexpr std::int32_t kWarning = 0;
};
inline constexpr char kCountValue[] = "Count";
