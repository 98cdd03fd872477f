// The filing conversation's transport over the secure request helper: one
// POST at a time, its progress and answer reported to the engine from the
// Qt event loop.
#pragma once

#include <QObject>
#include <QPointer>

#include "app/filing/filingtransport.h"
#include "qtshared/securerequest.h"

class QNetworkReply;

class TQtFilingTransport : public QObject, public IFilingTransport {
 public:
  explicit TQtFilingTransport(SecureRequestSettings settings, QObject* parent = nullptr);
  ~TQtFilingTransport() override;

  void Post(const std::string& url, const std::string& body, ITransportClient& client) override;
  void Abort() override;

 private:
  void Finish(QNetworkReply* reply);
  // Reports a post that was never sent, from the event loop.
  void Refuse(TransportFailure failure, const QString& detail);

  TSecureRequester requester_;
  QPointer<QNetworkReply> reply_;
  ITransportClient* client_ = nullptr;
  bool uploadReported_ = false;
  bool tlsFailed_ = false;
};
