#include "app/filing/qt/qtfilingtransport.h"

#include <QNetworkReply>
#include <QTimer>

#include "app/lib/text/qt/screentext.h"

namespace {

constexpr const char* kContentType = "text/xml";
constexpr const char* kAccept = "text/html, */*";

TransportFailure FailureOf(QNetworkReply::NetworkError error) {
  switch (error) {
    case QNetworkReply::SslHandshakeFailedError: return TransportFailure::Tls;
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TimeoutError:
    case QNetworkReply::OperationCanceledError: return TransportFailure::ConnectOrTimeout;
    default: return TransportFailure::Socket;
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
  tlsFailed_ = false;
  if (!TSecureRequester::TlsAvailable()) {
    Refuse(TransportFailure::SslLibrary, {});
    return;
  }
  QString refusal;
  QNetworkReply* reply =
      requester_.Post(QUrl(Utf8Text(url)), QByteArray(body.data(), static_cast<qsizetype>(body.size())), kContentType,
                      &refusal, kAccept);
  if (reply == nullptr) {
    Refuse(TransportFailure::NotSecure, refusal);
    return;
  }
  reply_ = reply;
  connect(reply, &QNetworkReply::encrypted, this, [this] {
    if (client_ != nullptr) client_->OnConnected();
  });
  connect(reply, &QNetworkReply::sslErrors, this, [this](const QList<QSslError>&) { tlsFailed_ = true; });
  // The request's upload is reported once, when its size is known; the
  // answer coming back is no upload ("Received ..." follows it).
  connect(reply, &QNetworkReply::uploadProgress, this, [this](qint64, qint64 total) {
    if (total <= 0 || uploadReported_ || client_ == nullptr) return;
    uploadReported_ = true;
    client_->OnTransferBegin(total);
  });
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
    if (client != nullptr) client->OnFinished({failure, Utf8Bytes(detail), 0, {}});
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
    const QByteArray body = reply->readAll();
    result.Body.assign(body.constData(), static_cast<std::size_t>(body.size()));
    client->OnDisconnected(result.Status);
  } else {
    result.Failure = tlsFailed_ ? TransportFailure::Tls : FailureOf(reply->error());
    result.Detail = Utf8Bytes(reply->errorString());
    // The transfer time-out ends a request as cancelled.
    result.TimedOut =
        reply->error() == QNetworkReply::TimeoutError || reply->error() == QNetworkReply::OperationCanceledError;
  }
  client->OnFinished(result);
}
