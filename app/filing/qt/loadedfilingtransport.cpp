/*
 * Forwards posts to a transport made by the network library's entry point, which is looked up on
 * the first post only. The outcome is kept either way, so a failed lookup is not retried and later
 * posts are refused too. A refused post parks its client in refused_, where a zero-delay timer
 * picks it up unless Abort clears it first.
 */
#include "app/filing/qt/loadedfilingtransport.h"

#include <QTimer>
#include <utility>

#include "app/filing/qt/filingtransportentry.h"
#include "app/lib/libraries/qt/networklibrary.h"
#include "app/lib/libraries/qt/programlibrary.h"

TProgramLibrary& FilingNetworkLibrary() {
  static TProgramLibrary library(network::kNetworkLibraryFile, "filing by internet");
  return library;
}

TLoadedFilingTransport::TLoadedFilingTransport(SecureRequestSettings settings, QObject* parent,
                                               TProgramLibrary& library)
    : QObject(parent), settings_(std::move(settings)), library_(library) {}

TLoadedFilingTransport::~TLoadedFilingTransport() { Abort(); }

IFilingTransport* TLoadedFilingTransport::Transport() {
  if (!tried_) {
    tried_ = true;
    const auto create =
        library_.EntryAs<filingnetwork::TCreateFilingTransportEntry>(filingnetwork::kCreateFilingTransportEntry);
    if (create != nullptr) transport_.reset(create(&settings_));
  }
  return transport_.get();
}

void TLoadedFilingTransport::Post(const std::string& url, const std::string& body, ITransportClient& client) {
  if (IFilingTransport* transport = Transport()) {
    transport->Post(url, body, client);
  } else {
    Refuse(client);
  }
}

void TLoadedFilingTransport::Abort() {
  // A refusal already queued still fires after this, but finds null and tells nobody.
  refused_ = nullptr;
  if (transport_) transport_->Abort();
}

void TLoadedFilingTransport::Refuse(ITransportClient& client) {
  refused_ = &client;
  QTimer::singleShot(0, this, [this] {
    // Cleared before the client is called, so a new post made inside OnFinished can park its
    // client here without losing it.
    ITransportClient* refused = std::exchange(refused_, nullptr);
    if (refused == nullptr) return;
    std::string reason = library_.Error();
    if (reason.empty()) reason = "The filing transport could not be made.";
    refused->OnFinished({TransportFailure::NotSecure, reason, 0, {}});
  });
}
