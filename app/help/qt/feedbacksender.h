// Sends help feedback records (their envelopes) to the feedback service,
// each in its own request so the help window never waits: https only, the peer verified, no
// redirects (the program's secure requests). A submission that fails for
// any reason reports the one failure message once; nothing is kept or
// retried. It lives in the network library; the program makes it through
// TLoadedFeedbackSender.
#pragma once

#include <QObject>
#include <QString>
#include <string>

#include "app/help/qt/feedbacksending.h"
#include "qtshared/securerequest.h"

namespace help {

class THelpFeedbackSender : public QObject, public IHelpFeedbackSender {
 public:
  // serviceAddress: "https://host[:port]" of the feedback service.
  THelpFeedbackSender(std::string serviceAddress, SecureRequestSettings settings, QObject* parent = nullptr);

  // A failed submission's message is kFeedbackUnreachable.
  void SubmitEnvelope(const std::string& envelope) override;
  int Pending() const override { return pending_; }

 private:
  void Fail();

  std::string serviceAddress_;
  TSecureRequester requester_;
  int pending_ = 0;
};

}  // namespace help
