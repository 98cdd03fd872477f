/* Holds one title, inline so that its includers share a single array. */
inline constexpr char kPInterestNetTitle[] = "[Partnership Interest Paid Net]";
