// What the help window needs of a feedback sender: records submitted
// without waiting, and the message of each submission that fails. A record
// is turned into its envelope here, on the caller's side, so a sender only
// posts the envelope's bytes.
#pragma once

#include <QString>
#include <functional>
#include <string>

#include "app/help/helpfeedback.h"

namespace help {

class IHelpFeedbackSender {
 public:
  virtual ~IHelpFeedbackSender() = default;

  void Submit(const THelpFeedBackRecord& record) { SubmitEnvelope(FeedbackEnvelope(record)); }
  // Posts a record's envelope (FeedbackEnvelope) to the service.
  virtual void SubmitEnvelope(const std::string& envelope) = 0;
  // Submissions still under way.
  virtual int Pending() const = 0;

  // Called on the main thread with the message of each failed submission, once.
  std::function<void(const QString&)> OnFailure;
};

}  // namespace help
