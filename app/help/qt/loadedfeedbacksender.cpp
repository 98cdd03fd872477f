/*
 * Passes feedback envelopes to a sender created through the network library's C entry point. The
 * first envelope triggers the creation, later ones reuse its result, and failures of the library
 * or its sender leave through this object's OnFailure.
 */
#include "app/help/qt/loadedfeedbacksender.h"

#include <utility>

#include "app/help/qt/feedbacksenderentry.h"
#include "app/lib/libraries/qt/networklibrary.h"
#include "app/lib/libraries/qt/programlibrary.h"
#include "app/lib/text/qt/screentext.h"

namespace help {

TProgramLibrary& FeedbackNetworkLibrary() {
  static TProgramLibrary library(network::kNetworkLibraryFile, "sending help feedback");
  return library;
}

TLoadedFeedbackSender::TLoadedFeedbackSender(std::string serviceAddress, SecureRequestSettings settings,
                                             QObject* parent, TProgramLibrary& library)
    : QObject(parent), serviceAddress_(std::move(serviceAddress)), settings_(std::move(settings)), library_(library) {}

TLoadedFeedbackSender::~TLoadedFeedbackSender() = default;

IHelpFeedbackSender* TLoadedFeedbackSender::Sender() {
  if (!tried_) {
    // Set before the attempt, so a failed load is not repeated: later submissions find sender_
    // null and fail at once.
    tried_ = true;
    const auto create =
        library_.EntryAs<feedbacknetwork::TCreateFeedbackSenderEntry>(feedbacknetwork::kCreateFeedbackSenderEntry);
    if (create != nullptr) sender_.reset(create(serviceAddress_.c_str(), &settings_));
    // Fail reads OnFailure when a failure arrives, so a handler set after creation still gets it.
    if (sender_) sender_->OnFailure = [this](const QString& text) { Fail(text); };
  }
  return sender_.get();
}

void TLoadedFeedbackSender::SubmitEnvelope(const std::string& envelope) {
  if (IHelpFeedbackSender* sender = Sender()) {
    sender->SubmitEnvelope(envelope);
    return;
  }
  // The fixed text covers an entry that was found but returned null, when the library may have no
  // error.
  const std::string reason = library_.Error();
  Fail(Utf8Text(reason.empty() ? "The feedback sender could not be made." : reason));
}

void TLoadedFeedbackSender::Fail(const QString& text) {
  if (OnFailure) OnFailure(text);
}

}  // namespace help
