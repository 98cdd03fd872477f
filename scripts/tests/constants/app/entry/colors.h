/* Holds a colour with only its top bit set, plus character and text constants. */
inline constexpr TColor clScrollBar = static_cast<TColor>(0x80000000u);
constexpr char kEscape = '\\';
constexpr std::string_view kDateFormat = "dd/mm/yy";
constexpr char kLaunchSection[] = "LaunchHistory";
constexpr char kHelpMenu[] = "Help";
