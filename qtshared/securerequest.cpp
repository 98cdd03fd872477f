/*
 * Sends GET and POST requests over https only, with peer verification, TLS 1.2 or later, no proxy,
 * no cookies and no automatic redirects. Both go through Prepare, which checks the address, builds
 * the TLS settings for this request and fills in the shared attributes and headers. A refusal at
 * that stage sends nothing: the caller gets a null reply and, if it asked, the reason as text.
 */
#include "qtshared/securerequest.h"

#include <QFile>
#include <QNetworkCookie>
#include <QNetworkCookieJar>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslCertificate>
#include <QSslSocket>

namespace {

// A cookie jar that keeps nothing.
class TNoCookies : public QNetworkCookieJar {
 public:
  using QNetworkCookieJar::QNetworkCookieJar;
  QList<QNetworkCookie> cookiesForUrl(const QUrl&) const override { return {}; }
  bool setCookiesFromUrl(const QList<QNetworkCookie>&, const QUrl&) override { return false; }
};

}  // namespace

TSecureRequester::TSecureRequester(SecureRequestSettings settings, QObject* parent)
    : QObject(parent), settings_(std::move(settings)), manager_(this) {
  // The manager takes ownership of the jar. Cookies are also switched off per request in Prepare.
  manager_.setCookieJar(new TNoCookies(&manager_));
  manager_.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
  // Set explicitly so that an application-wide proxy does not apply to this manager.
  manager_.setProxy(QNetworkProxy::NoProxy);
  tls_ = QSslConfiguration::defaultConfiguration();
  tls_.setProtocol(QSsl::TlsV1_2OrLater);
  tls_.setPeerVerifyMode(QSslSocket::VerifyPeer);
}

// The extra CA file is read for each request, so that one the user
// replaces while the program runs counts from the next request on. A kept
// connection keeps the TLS settings it was made with: the kept ones go when
// the file's certificates change.
bool TSecureRequester::RequestTls(QSslConfiguration& tls, QString& error) {
  // Works on a copy: the extra certificates never enter tls_, so those of a replaced file do not
  // pile up there.
  tls = tls_;
  if (settings_.ExtraCaFile.isEmpty()) return true;
  const QList<QSslCertificate> extra = QSslCertificate::fromPath(settings_.ExtraCaFile, QSsl::Pem);
  if (extra.isEmpty()) {
    // A file that is missing or unreadable is told apart from one that
    // holds no certificate: they are mended differently.
    QFile file(settings_.ExtraCaFile);
    error = file.open(QIODevice::ReadOnly)
                ? QStringLiteral("The certificate file %1 holds no PEM certificate.").arg(settings_.ExtraCaFile)
                : QStringLiteral("The certificate file %1 could not be read: %2.")
                      .arg(settings_.ExtraCaFile, file.errorString());
    return false;
  }
  if (extra != extraInUse_) {
    // Must come before the new request is sent, or it could travel over a connection accepted
    // under the earlier certificates.
    manager_.clearConnectionCache();
    extraInUse_ = extra;
  }
  tls.addCaCertificates(extra);
  return true;
}

bool TSecureRequester::IsSecureUrl(const QUrl& url) {
  return url.isValid() && url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 &&
         !url.host().isEmpty();
}

bool TSecureRequester::TlsAvailable() { return QSslSocket::supportsSsl(); }

// On refusal the request is left untouched, and refusal is written only then; on success it keeps
// whatever it held.
bool TSecureRequester::Prepare(const QUrl& url, QNetworkRequest& request, QString* refusal, const RawHeaders& headers) {
  QString reason;
  QSslConfiguration tls;
  if (!IsSecureUrl(url)) {
    reason = QStringLiteral("The address \"%1\" is not a secure (https) address.").arg(url.toString());
  } else {
    // The result is not needed here: RequestTls fills the reason whenever it fails, and the check
    // below goes by that.
    RequestTls(tls, reason);
  }
  if (!reason.isEmpty()) {
    if (refusal != nullptr) *refusal = reason;
    return false;
  }
  request.setUrl(url);
  request.setSslConfiguration(tls);
  request.setTransferTimeout(settings_.TimeoutMs);
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
  request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
  request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
  request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
  if (!settings_.UserAgent.isEmpty()) request.setHeader(QNetworkRequest::UserAgentHeader, settings_.UserAgent);
  // Applied after the settings' user agent, so a caller's header of the same name replaces it.
  for (const auto& [name, value] : headers) request.setRawHeader(name, value);
  return true;
}

QNetworkReply* TSecureRequester::Post(const QUrl& url, const QByteArray& body, const QByteArray& contentType,
                                      QString* refusal, const QByteArray& accept, const RawHeaders& headers) {
  QNetworkRequest request;
  if (!Prepare(url, request, refusal, headers)) return nullptr;
  // Set after Prepare, so contentType wins over a Content-Type among the caller's headers; a
  // non-empty accept does likewise.
  request.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
  if (!accept.isEmpty()) request.setRawHeader("Accept", accept);
  return manager_.post(request, body);
}

QNetworkReply* TSecureRequester::Get(const QUrl& url, QString* refusal, const RawHeaders& headers) {
  QNetworkRequest request;
  if (!Prepare(url, request, refusal, headers)) return nullptr;
  // The reply arrives asynchronously; the caller should release it with deleteLater once finished,
  // or it lives as long as the manager.
  return manager_.get(request);
}
