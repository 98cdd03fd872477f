constexpr std::uint8_t kLeft = 0;
constexpr int kWarning = 0;
