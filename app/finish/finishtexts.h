// The texts the Finish page and the file properties show about a return's
// readiness, and the Finish page's fixed explanations.
#pragma once

namespace finish_text {

// Stand round the Help menu's caption of the update check (as the menu
// reads it) before the readiness sentence while an update check is due.
inline constexpr char kUpdateReminderStart[] = "Please select '";
inline constexpr char kUpdateReminderEnd[] = "' from the Help menu prior to filing this return.\r\r";
inline constexpr char kHasErrors[] = "This return has errors that should be corrected prior to filing.";
inline constexpr char kReadyForInternet[] =
    "Based on the information entered, this return is correct and ready to File By Internet.";
inline constexpr char kReadyForPaper[] =
    "Based on the information entered, this return is correct and ready to paper file.\r"
    "You may wish to consider Filing By Internet (FBI), by ticking the box below. FBI is secure, quick, and saves "
    "paper!";

inline constexpr char kFileByPost[] =
    "To paper file your return, click the Print button to the right.  You may also print a paper copy of a return "
    "that you File By Internet (FBI).";
// The wording stands: filing itself uses verified TLS 1.2 or later.
inline constexpr char kFileByInternet[] =
    "If you choose to file your return by internet, your return will be encrypted and sent securely using 128-bit "
    "encryption.  To do this, click the button to the right.  You may still print a copy of the return for yourself "
    "if you wish, by clicking the Print button above.";

}  // namespace finish_text
