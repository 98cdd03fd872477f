// The help feedback sender's entry point in the network library
// (app/lib/libraries/qt/networklibrary.h). Both the library and the program's loader
// include this header.
#pragma once

#include "app/help/qt/feedbacksending.h"
#include "qtshared/securerequestsettings.h"

namespace feedbacknetwork {

// extern "C" help::IHelpFeedbackSender* FiscoraCreateFeedbackSender(const char* serviceAddress,
//                                                                   const SecureRequestSettings* settings):
// a new sender to the service at the address ("https://host[:port]"), the
// caller's to free through IHelpFeedbackSender; null when none can be made.
inline constexpr char kCreateFeedbackSenderEntry[] = "FiscoraCreateFeedbackSender";
using TCreateFeedbackSenderEntry = help::IHelpFeedbackSender* (*)(const char* serviceAddress,
                                                                  const SecureRequestSettings* settings);

}  // namespace feedbacknetwork
