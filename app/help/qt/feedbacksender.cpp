/*
 * Posts each envelope as a separate SOAP request and counts those under way in pending_. Fail
 * reports the failure through OnFailure, whether no request could be started or the finished reply
 * was unsatisfactory.
 */
#include "app/help/qt/feedbacksender.h"

#include <QNetworkReply>
#include <QUrl>

#include "app/lib/text/qt/screentext.h"
#include "base/httpstatus.h"

namespace help {

THelpFeedbackSender::THelpFeedbackSender(std::string serviceAddress, SecureRequestSettings settings, QObject* parent)
    : QObject(parent), serviceAddress_(std::move(serviceAddress)), requester_(std::move(settings), this) {}

void THelpFeedbackSender::Fail() {
  if (OnFailure) OnFailure(ScreenText(kFeedbackUnreachable));
}

void THelpFeedbackSender::SubmitEnvelope(const std::string& envelope) {
  const QUrl url(Utf8Text(serviceAddress_ + kFeedbackSoapPath));
  QString refusal;
  const TSecureRequester::RawHeaders headers = {
      {QByteArrayLiteral("SOAPAction"), QByteArray("\"") + kFeedbackSoapAction + "\""}};
  QNetworkReply* reply = requester_.Post(url, QByteArray(envelope.data(), static_cast<qsizetype>(envelope.size())),
                                         QByteArrayLiteral("text/xml; charset=utf-8"), &refusal, {}, headers);
  if (reply == nullptr) {
    Fail();
    return;
  }
  ++pending_;
  // The count drops before Fail, so an OnFailure handler reading Pending no longer finds this
  // submission in it. Without an HTTP answer the status reads 0, which fails like a 204 or a
  // redirect.
  connect(reply, &QNetworkReply::finished, this, [this, reply] {
    --pending_;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() != QNetworkReply::NoError || status != kHttpOk) Fail();
    reply->deleteLater();
  });
}

}  // namespace help
