// The program's filing transport: the network library's, made when the
// first post is sent, so that the program loads Qt Network only to file.
// When the library cannot be loaded, each post ends refused, from the event
// loop, with the loader's reason, which the conversation shows as a fatal
// submission error.
#pragma once

#include <QObject>
#include <memory>

#include "app/filing/filingtransport.h"
#include "qtshared/securerequestsettings.h"

class TProgramLibrary;

// The network library as the filing transport loads it.
TProgramLibrary& FilingNetworkLibrary();

class TLoadedFilingTransport : public QObject, public IFilingTransport {
 public:
  explicit TLoadedFilingTransport(SecureRequestSettings settings, QObject* parent = nullptr,
                                  TProgramLibrary& library = FilingNetworkLibrary());
  ~TLoadedFilingTransport() override;

  void Post(const std::string& url, const std::string& body, ITransportClient& client) override;
  void Abort() override;

 private:
  // The library's transport, made on first need; null when it cannot be.
  IFilingTransport* Transport();
  void Refuse(ITransportClient& client);

  SecureRequestSettings settings_;
  TProgramLibrary& library_;
  std::unique_ptr<IFilingTransport> transport_;
  bool tried_ = false;
  ITransportClient* refused_ = nullptr;  // told of its refusal from the event loop
};
