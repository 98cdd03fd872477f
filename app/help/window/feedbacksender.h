// Sends help feedback records to the feedback service, each in its own
// request so the help window never waits: https only, the peer verified, no
// redirects (the program's secure requests). A submission that fails for
// any reason reports the one failure message once; nothing is kept or
// retried.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <string>

#include "app/help/engine/helpfeedback.h"
#include "qtshared/securerequest.h"

namespace help {

class THelpFeedbackSender : public QObject {
 public:
  // serviceAddress: "https://host[:port]" of the feedback service.
  THelpFeedbackSender(std::string serviceAddress, SecureRequestSettings settings, QObject* parent = nullptr);

  void Submit(const THelpFeedBackRecord& record);

  // Called on the main thread with kFeedbackUnreachable once per failed submission.
  std::function<void(const QString&)> OnFailure;
  // Submissions still under way.
  int Pending() const { return pending_; }

 private:
  void Fail();

  std::string serviceAddress_;
  TSecureRequester requester_;
  int pending_ = 0;
};

}  // namespace help
