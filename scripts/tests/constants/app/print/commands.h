constexpr std::uint8_t kLeft = 0;
constexpr int kWarning = 0;
constexpr char kHelpCaption[] = "Help";  // own fact: a caption, not the menu
