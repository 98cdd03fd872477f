// The program's one way of making HTTPS requests (filing, updates,
// feedback): TLS 1.2 or later with the peer's certificate and host name
// checked against the system's trust store plus one extra CA file that the
// settings may name, read afresh for each request; https addresses only; redirects are never followed
// (a redirect arrives as its 3xx answer); cookies are neither kept nor
// sent.
#pragma once

#include <QByteArray>
#include <QList>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QObject>
#include <QPair>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QString>
#include <QUrl>

#include "qtshared/securerequestsettings.h"

class QNetworkReply;

class TSecureRequester : public QObject {
 public:
  // Further request headers (a SOAP action, a byte range), name and value.
  using RawHeaders = QList<QPair<QByteArray, QByteArray>>;

  explicit TSecureRequester(SecureRequestSettings settings, QObject* parent = nullptr);

  // True for an https address with a host.
  static bool IsSecureUrl(const QUrl& url);
  // The TLS library is there.
  static bool TlsAvailable();

  // A POST of Body, or null with Refusal set when the address is not https
  // or the extra CA file cannot be read; nothing is sent then. The reply
  // belongs to this object (deleteLater it when finished).
  QNetworkReply* Post(const QUrl& url, const QByteArray& body, const QByteArray& contentType, QString* refusal,
                      const QByteArray& accept = {}, const RawHeaders& headers = {});
  QNetworkReply* Get(const QUrl& url, QString* refusal, const RawHeaders& headers = {});

  // The proxy of the requests that follow (QNetworkProxy::NoProxy for none).
  void SetProxy(const QNetworkProxy& proxy) { manager_.setProxy(proxy); }

 private:
  bool Prepare(const QUrl& url, QNetworkRequest& request, QString* refusal, const RawHeaders& headers);
  // The TLS settings of one request with the extra CA file as it is now;
  // false with Error set when the file gives no certificate.
  bool RequestTls(QSslConfiguration& tls, QString& error);

  SecureRequestSettings settings_;
  QNetworkAccessManager manager_;
  QSslConfiguration tls_;  // without the extra CA
  QList<QSslCertificate> extraInUse_;
};
