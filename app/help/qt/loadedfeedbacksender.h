// The program's feedback sender: the network library's, made when the
// first record is submitted, so that the program loads Qt Network only to
// send feedback. When the library cannot be loaded, each submission fails
// with the loader's reason as its message.
#pragma once

#include <QObject>
#include <memory>
#include <string>

#include "app/help/qt/feedbacksending.h"
#include "qtshared/securerequestsettings.h"

class TProgramLibrary;

namespace help {

// The network library as the feedback sender loads it.
TProgramLibrary& FeedbackNetworkLibrary();

class TLoadedFeedbackSender : public QObject, public IHelpFeedbackSender {
 public:
  // serviceAddress: "https://host[:port]" of the feedback service.
  TLoadedFeedbackSender(std::string serviceAddress, SecureRequestSettings settings, QObject* parent = nullptr,
                        TProgramLibrary& library = FeedbackNetworkLibrary());
  ~TLoadedFeedbackSender() override;

  void SubmitEnvelope(const std::string& envelope) override;
  int Pending() const override { return sender_ ? sender_->Pending() : 0; }

 private:
  // The library's sender, made on first need; null when it cannot be.
  IHelpFeedbackSender* Sender();
  void Fail(const QString& text);

  std::string serviceAddress_;
  SecureRequestSettings settings_;
  TProgramLibrary& library_;
  std::unique_ptr<IHelpFeedbackSender> sender_;
  bool tried_ = false;
};

}  // namespace help
