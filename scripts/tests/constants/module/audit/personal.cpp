namespace {
inline constexpr std::int32_t kPostCodeLength{8};
constexpr std::int32_t kNameLength = 18;           // another fact of the same name
constexpr std::int32_t kHeight = kNameLength * 2;  // no literal
constexpr char kFullStop[] = ". ";                 // another name in the same folder
}  // namespace
