// What the help window needs of a feedback sender: records submitted
// without waiting, and the message of each submission that fails.
#pragma once

#include <QString>
#include <functional>

#include "app/help/engine/helpfeedback.h"

namespace help {

class IHelpFeedbackSender {
 public:
  virtual ~IHelpFeedbackSender() = default;

  virtual void Submit(const THelpFeedBackRecord& record) = 0;
  // Submissions still under way.
  virtual int Pending() const = 0;

  // Called on the main thread with the message of each failed submission, once.
  std::function<void(const QString&)> OnFailure;
};

}  // namespace help
