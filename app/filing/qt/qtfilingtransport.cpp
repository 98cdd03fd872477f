#include "app/filing/qt/qtfilingtransport.h"

#include <QNetworkReply>
#include <QTimer>

namespace {

constexpr const char* kContentType = "text/xml";
constexpr const char* kAccept = "text/html, */*";

TransportFailure FailureOf(QNetworkReply::NetworkError error) {
  switch (error) {
    case QNetworkReply::SslHandshakeFailedError:
      return TransportFailure::Tls;
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TimeoutError:
    case QNetworkReply::OperationCanceledError:
      return TransportFailure::ConnectOrTimeout;
    default:
      return TransportFailure::Socket;
  }
}

// A failure of the connection itself, as opposed to an HTTP status that Qt
// also reports as an error: the network errors come first in Qt's list.
bool IsConnectionError(QNetworkReply::NetworkError error) {
  return error != QNetworkReply::NoError && error < QNetworkReply::ProxyConnectionRefusedError;
}

}  // namespace

TQtFilingTransport::TQtFilingTransport(SecureRequestSettings settings, QObject* parent)
    : QObject(parent), requester_(std::move(settings), this) {}

TQtFilingTransport::~TQtFilingTransport() { Abort(); }

void TQtFilingTransport::Post(const std::string& url, const std::string& body, ITransportClient& client) {
  client_ = &client;
  uploadReported_ = false;
  downloadReported_ = false;
  tlsFailed_ = false;
  if (!TSecureRequester::TlsAvailable()) {
    Refuse(TransportFailure::SslLibrary, {});
    return;
  }
  QString refusal;
  QNetworkReply* reply = requester_.Post(QUrl(QString::fromStdString(url)), QByteArray::fromStdString(body),
                                         kContentType, &refusal, kAccept);
  if (reply == nullptr) {
    Refuse(TransportFailure::NotSecure, refusal);
    return;
  }
  reply_ = reply;
  connect(reply, &QNetworkReply::encrypted, this, [this] {
    if (client_ != nullptr) client_->OnConnected();
  });
  connect(reply, &QNetworkReply::sslErrors, this, [this](const QList<QSslError>&) { tlsFailed_ = true; });
  // Each direction's transfer is reported once, when its size is known.
  auto reportTransfer = [this](bool& reported, qint64 total) {
    if (total <= 0 || reported || client_ == nullptr) return;
    reported = true;
    client_->OnTransferBegin(total);
  };
  connect(reply, &QNetworkReply::uploadProgress, this,
          [this, reportTransfer](qint64, qint64 total) { reportTransfer(uploadReported_, total); });
  connect(reply, &QNetworkReply::downloadProgress, this,
          [this, reportTransfer](qint64, qint64 total) { reportTransfer(downloadReported_, total); });
  connect(reply, &QNetworkReply::finished, this, [this, reply] { Finish(reply); });
}

void TQtFilingTransport::Abort() {
  client_ = nullptr;
  if (reply_) {
    reply_->disconnect(this);
    reply_->abort();
    reply_->deleteLater();
  }
  reply_ = nullptr;
}

void TQtFilingTransport::Refuse(TransportFailure failure, const QString& detail) {
  QTimer::singleShot(0, this, [this, failure, detail] {
    ITransportClient* client = std::exchange(client_, nullptr);
    if (client != nullptr) client->OnFinished({failure, detail.toStdString(), 0, {}});
  });
}

// An answer with an HTTP status goes to the engine whatever its status; a
// failure without one is reported by kind, and so is a connection that was
// lost before the whole answer arrived (its partial body is not an answer).
void TQtFilingTransport::Finish(QNetworkReply* reply) {
  reply->deleteLater();
  reply_ = nullptr;
  ITransportClient* client = std::exchange(client_, nullptr);
  if (client == nullptr) return;
  const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
  TransportResult result;
  if (status.isValid() && !IsConnectionError(reply->error())) {
    result.Status = status.toInt();
    result.Body = reply->readAll().toStdString();
    client->OnDisconnected(result.Status);
  } else {
    result.Failure = tlsFailed_ ? TransportFailure::Tls : FailureOf(reply->error());
    result.Detail = reply->errorString().toStdString();
  }
  client->OnFinished(result);
}
