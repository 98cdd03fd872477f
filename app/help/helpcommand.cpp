/*
 * Turns one help command into one request for the help window. Handle keeps a pop-up point between
 * calls, so the position command must come before the pop-up it is meant for.
 */
#include "app/help/helpcommand.h"

namespace help {

THelpRequest THelpCommandHandler::Handle(std::uint16_t command, std::int32_t data) {
  using Kind = THelpRequest::Kind;
  if (data == 0 && command != kHelpQuit) return {Kind::ProgramHelpPage, 0, std::nullopt};
  switch (command) {
    case kHelpContext: return {Kind::Context, data, std::nullopt};
    case kHelpContextPopup: {
      THelpRequest request{Kind::Popup, data, std::nullopt};
      // A point given just before is used once; later pop-ups go to the cursor.
      if (popupPending_) request.At = popupPosition_;
      popupPending_ = false;
      return request;
    }
    case kHelpSetPopupPosition: {
      const auto bits = static_cast<std::uint32_t>(data);
      // For example 0x00640032 gives X 50 and Y 100; the signed halves allow negative coordinates.
      popupPosition_ = {static_cast<std::int16_t>(bits & 0xFFFFu), static_cast<std::int16_t>(bits >> 16)};
      popupPending_ = true;
      return {};
    }
    default: return {};
  }
}

}  // namespace help
