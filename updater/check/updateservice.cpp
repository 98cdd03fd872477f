#include "updater/check/updateservice.h"

#include <QNetworkReply>
#include <QSslError>
#include <QStringList>
#include <QSysInfo>
#include <QUrl>

#include "qtshared/securerequest.h"
#include "updater/check/blockingreply.h"

namespace update {
namespace {

constexpr char kSoapContentType[] = "text/xml; charset=utf-8";
constexpr char kSoapActionHeader[] = "SOAPAction";
// A SOAP fault arrives with this HTTP status and its envelope as the body.
constexpr int kSoapFaultStatus = 500;

}  // namespace

TUpdateService::TUpdateService(TSecureRequester& requester, std::string endpoint, ReplyAborter* aborter)
    : requester_(requester), endpoint_(std::move(endpoint)), aborter_(aborter) {}

std::string TUpdateService::Call(const std::string& envelope) {
  QString refusal;
  const QByteArray action = QByteArray("\"") + checkupdate::kSoapAction + "\"";
  const QUrl url(QString::fromStdString(endpoint_));
  std::unique_ptr<QNetworkReply> reply(requester_.Post(url, QByteArray::fromStdString(envelope), kSoapContentType,
                                                       &refusal, {}, {{kSoapActionHeader, action}}));
  // An address that is https goes unsent only for the extra CA file.
  if (!reply) throw EUpdateServiceError(refusal.toStdString(), TSecureRequester::IsSecureUrl(url));
  QStringList untrusted;  // why the server's certificate was refused
  QObject::connect(reply.get(), &QNetworkReply::sslErrors, [&untrusted](const QList<QSslError>& errors) {
    for (const QSslError& error : errors) untrusted << error.errorString();
  });
  WaitForReply(*reply, {}, aborter_);
  const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  // An aborted reply is closed: there is nothing to read.
  const QByteArray body = reply->isOpen() ? reply->readAll() : QByteArray();
  const bool answered = reply->error() == QNetworkReply::NoError || (status == kSoapFaultStatus && !body.isEmpty());
  if (reply->error() == QNetworkReply::SslHandshakeFailedError) {
    // Said in the user's words first; the TLS library's own after them.
    if (!untrusted.isEmpty())
      throw EUpdateServiceError(
          "the update server's certificate is not trusted: " + untrusted.join(QStringLiteral("; ")).toStdString(),
          true);
    throw EUpdateServiceError("no secure connection to the update server " + url.host().toStdString() + ": " +
                                  reply->errorString().toStdString(),
                              true);
  }
  if (!answered) throw EUpdateServiceError(reply->errorString().toStdString());
  return body.toStdString();
}

bool TUpdateService::ServerAvailable(const std::string& product) {
  return checkupdate::ReadServerAvailableAnswer(Call(checkupdate::ServerAvailableCall(product))).result;
}

checkupdate::PatchRecordAnswer TUpdateService::CheckModuleArray(const checkupdate::Caller& caller,
                                                                const std::vector<const TFileVersion*>& versions) {
  return checkupdate::ReadPatchRecordAnswer(Call(checkupdate::CheckModuleArrayCall(caller, versions)));
}

std::string ClientPlatform() {
  return (QSysInfo::kernelType() + ' ' + QSysInfo::currentCpuArchitecture()).toStdString();
}

}  // namespace update
