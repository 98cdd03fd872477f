#include "updater/check/patchdownload.h"

#include <QFile>
#include <QNetworkReply>
#include <QUrl>
#include <memory>

#include "base/httpstatus.h"
#include "qtshared/securerequest.h"
#include "updater/check/blockingreply.h"

namespace update {
namespace {

// Bytes held in memory between two writes to the file, and written at once.
constexpr qint64 kReadBufferSize = 64 * 1024;
constexpr qint64 kWriteBlockSize = 16 * 1024;

// A transfer that broke off: the next try resumes it.
bool Resumable(QNetworkReply::NetworkError error) {
  switch (error) {
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::OperationCanceledError:
    case QNetworkReply::TimeoutError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::UnknownNetworkError: return true;
    default: return false;
  }
}

QByteArray RangeFrom(std::int64_t start) { return "bytes=" + QByteArray::number(static_cast<qint64>(start)) + "-"; }

}  // namespace

TPatchDownload::TPatchDownload(TSecureRequester& requester, const std::atomic<bool>& stop, ReplyAborter* aborter)
    : requester_(requester), stop_(stop), aborter_(aborter) {}

bool TPatchDownload::Fetch(const std::string& url, const std::string& target) {
  state_ = DownloadState::Running;
  QFile(QString::fromStdString(target)).remove();
  for (int tries = 0;
       tries < kDownloadTries && !stop_ && (state_ == DownloadState::Running || state_ == DownloadState::ToResume);
       ++tries)
    Try(url, target);
  const bool done = state_ == DownloadState::Done;
  if (done) return true;
  // A stopped run leaves its part; the next scan finds it incomplete.
  if (!stop_) QFile(QString::fromStdString(target)).remove();
  state_ = DownloadState::Failed;
  return false;
}

// One GET into the file: the whole file, or the rest of it after a break.
void TPatchDownload::Try(const std::string& url, const std::string& target) {
  QFile file(QString::fromStdString(target));
  if (!file.open(QIODevice::ReadWrite)) {
    state_ = DownloadState::Failed;
    return;
  }
  const std::int64_t start = state_ == DownloadState::ToResume ? file.size() : 0;
  file.resize(start);
  file.seek(start);
  count_ = previousCount_ = start;

  QString refusal;
  TSecureRequester::RawHeaders headers;
  if (start > 0) headers.append({"Range", RangeFrom(start)});
  std::unique_ptr<QNetworkReply> reply(requester_.Get(QUrl(QString::fromStdString(url)), &refusal, headers));
  if (!reply) {
    state_ = DownloadState::Failed;
    return;
  }
  reply->setReadBufferSize(kReadBufferSize);
  bool writing = false;
  bool writeFailed = false;
  std::int64_t expected = 0;
  bool announced = false;  // the reply gave its length
  WaitForReply(
      *reply,
      [&] {
        if (!writing) {
          // Only the file's bytes go into it: not an error page, and from the
          // start again when the server sends the whole file.
          const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
          if (status != kHttpOk && status != kHttpPartialContent) return;
          if (status == kHttpOk && start > 0) {
            file.resize(0);
            file.seek(0);
            count_ = previousCount_ = 0;
          }
          writing = true;
          const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
          announced = length.isValid();
          expected = file.pos() + length.toLongLong();
        }
        // One progress event per block written.
        while (reply->bytesAvailable() > 0 && !writeFailed && !stop_) {
          const QByteArray bytes = reply->read(kWriteBlockSize);
          if (file.write(bytes) != bytes.size()) writeFailed = true;
          previousCount_ = count_;
          count_ += bytes.size();
          if (OnProgress) OnProgress(count_, expected);
        }
        if (stop_ || writeFailed) reply->abort();
      },
      aborter_);

  const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  const bool httpError = status != 0 && status != kHttpOk && status != kHttpPartialContent;
  // A connection closed before the announced length is a break, whatever
  // the transport made of it.
  const bool complete = !writing || !announced || count_ == expected;
  if (writeFailed) {
    state_ = DownloadState::Failed;
  } else if (reply->error() == QNetworkReply::NoError && !httpError && complete) {
    state_ = DownloadState::Done;
  } else if (httpError || !complete || Resumable(reply->error())) {
    file.resize(previousCount_);
    state_ = DownloadState::ToResume;
  } else {
    state_ = DownloadState::Failed;
  }
}

}  // namespace update
