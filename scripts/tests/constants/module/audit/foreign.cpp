/*
 * Keeps two lengths and a sentence ending private to this source file.
 */
namespace {
constexpr std::int32_t kPostCodeLength = 8;
constexpr std::int32_t kNameLength = 28;
constexpr char kSentenceEnd[] = ". ";
}  // namespace
