// The network library's feedback entry point (see app/help/qt/feedbacksenderentry.h).
#include <type_traits>

#include "app/help/qt/feedbacksender.h"
#include "app/help/qt/feedbacksenderentry.h"
#include "platform/exception.h"

extern "C" FISCORA_EXPORT help::IHelpFeedbackSender* FiscoraCreateFeedbackSender(
    const char* serviceAddress, const SecureRequestSettings* settings) {
  if (serviceAddress == nullptr || settings == nullptr) return nullptr;
  try {
    return new help::THelpFeedbackSender(serviceAddress, *settings);
  } catch (...) {
    return nullptr;
  }
}

// The entry point's type is the one the program calls it by.
static_assert(std::is_same_v<decltype(&FiscoraCreateFeedbackSender), feedbacknetwork::TCreateFeedbackSenderEntry>);
