// The application's help handler: every help request of the program's
// windows arrives as a help command with its data (F1, a dialog's context
// help, the Help menu) and becomes one request to the help window. The
// handler keeps the point that the next pop-up text is shown at.
#pragma once

#include <cstdint>
#include <optional>

namespace help {

// The help commands the windows send.
inline constexpr std::uint16_t kHelpContext = 1;            // show context Data
inline constexpr std::uint16_t kHelpQuit = 2;               // the help engine closes: nothing to show
inline constexpr std::uint16_t kHelpContents = 3;           // the Help menu's Contents
inline constexpr std::uint16_t kHelpContextPopup = 8;       // pop-up text of context Data
inline constexpr std::uint16_t kHelpSetPopupPosition = 13;  // Data: x low 16 bits, y high 16 bits

// The help window's page of the program's own help.
inline constexpr int kProgramHelpPage = 1;

struct THelpPoint {
  std::int16_t X = 0;
  std::int16_t Y = 0;
  bool operator==(const THelpPoint&) const = default;
};

struct THelpRequest {
  enum class Kind {
    None,             // nothing to show
    ProgramHelpPage,  // the help window on its Program Help page
    Context,          // the program's help file at Context
    Popup,            // the pop-up text Context, at At (the cursor when none)
  };
  Kind What = Kind::None;
  std::int32_t Context = 0;
  std::optional<THelpPoint> At;
};

class THelpCommandHandler {
 public:
  // The request for one help command. Data 0 shows Program Help for every
  // command but quit; command 13 only keeps its point for the next pop-up.
  THelpRequest Handle(std::uint16_t command, std::int32_t data);

 private:
  bool popupPending_ = false;
  THelpPoint popupPosition_;
};

}  // namespace help
