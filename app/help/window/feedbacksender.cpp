/*
 * Posts each feedback envelope as a SOAP request and counts it as pending until its reply
 * finishes; a refused post and a bad answer both end in Fail.
 */
#include "app/help/window/feedbacksender.h"

#include <QNetworkReply>
#include <QUrl>

namespace help {
namespace {

constexpr int kHttpOk = 200;

}  // namespace

THelpFeedbackSender::THelpFeedbackSender(std::string serviceAddress, SecureRequestSettings settings, QObject* parent)
    : QObject(parent), serviceAddress_(std::move(serviceAddress)), requester_(std::move(settings), this) {}

void THelpFeedbackSender::Fail() {
  if (OnFailure) OnFailure(QString::fromLatin1(kFeedbackUnreachable));
}

void THelpFeedbackSender::SubmitEnvelope(const std::string& envelope) {
  const QUrl url(QString::fromStdString(serviceAddress_ + kFeedbackSoapPath));
  QString refusal;
  const TSecureRequester::RawHeaders headers = {
      {QByteArrayLiteral("SOAPAction"), QByteArray("\"") + kFeedbackSoapAction + "\""}};
  QNetworkReply* reply = requester_.Post(url, QByteArray::fromStdString(envelope),
                                         QByteArrayLiteral("text/xml; charset=utf-8"), &refusal, {}, headers);
  // Nothing was sent, so the pending count stays untouched.
  if (reply == nullptr) {
    Fail();
    return;
  }
  ++pending_;
  connect(reply, &QNetworkReply::finished, this, [this, reply] {
    // Lowered before Fail, so an OnFailure handler reading Pending() no longer counts this
    // submission.
    --pending_;
    // Without an HTTP answer this is 0; a 204 also fails, though Qt reports no error.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() != QNetworkReply::NoError || status != kHttpOk) Fail();
    reply->deleteLater();
  });
}

}  // namespace help
