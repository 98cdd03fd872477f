// Tests: a small HTTPS server on 127.0.0.1 that stands in for a remote
// service (the filing gateway, the update service). Its certificate comes
// from a CA made when the test runs, with the openssl command. Each request
// is recorded and answered by the test's script. The server accepts a
// bounded number of requests and stops by itself once no connection has
// come for its idle lifetime (a slow test, e.g. under a sanitizer, keeps it).
#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QTimer>
#include <functional>
#include <vector>

class QCoreApplication;
class QSslServer;
class QTcpSocket;

namespace fiscora::testing {

// The test program's application object, made on first use: the server and
// its clients need an event loop.
QCoreApplication& TestCoreApplication();

// A CA and a server certificate for 127.0.0.1 and localhost signed by it.
struct TestCertificates {
  QString CaFile;    // PEM: the CA certificate, to be trusted by the client
  QString CertFile;  // PEM: the server's certificate
  QString KeyFile;   // PEM: the server's private key

  // Made in Folder (which must exist), the files named after Name. Throws
  // std::runtime_error when openssl fails.
  static TestCertificates Make(const QString& folder, const QString& name = QStringLiteral("gateway"));
};

struct RecordedRequest {
  QByteArray Method;
  QByteArray Target;  // the path and query
  QList<QPair<QByteArray, QByteArray>> Headers;
  QByteArray Body;

  // A header's value (name compared ignoring case); empty when missing.
  QByteArray Header(const QByteArray& name) const;
};

struct ScriptedReply {
  int Status = 200;
  QByteArray Body;
  QList<QPair<QByteArray, QByteArray>> Headers;  // besides Content-Length and Connection
  bool Silent = false;                           // no answer at all: the client's time-out is tested
  int CutAfter = -1;  // when not negative: only so many bytes of the body, then the connection closes
};

class TTestHttpsServer : public QObject {
 public:
  using Script = std::function<ScriptedReply(const RecordedRequest&)>;

  TTestHttpsServer(const TestCertificates& certificates, Script script, int maxRequests = 64,
                   int idleLifetimeMs = 30000);
  ~TTestHttpsServer() override;

  quint16 Port() const;
  // "https://127.0.0.1:<port>" + Path.
  QString Url(const QString& path) const;
  const std::vector<RecordedRequest>& Requests() const { return requests_; }

  // Runs the event loop until Done holds or TimeoutMs pass; Done's value.
  static bool WaitFor(const std::function<bool()>& done, int timeoutMs = 15000);

 private:
  struct Connection;
  void Accept();
  void Read(Connection& connection);
  void Respond(Connection& connection);
  void Stop();

  Script script_;
  int requestsLeft_;
  QSslServer* server_;
  int idleLifetimeMs_;
  QTimer lifetime_;
  std::vector<RecordedRequest> requests_;
  std::vector<std::unique_ptr<Connection>> connections_;
};

}  // namespace fiscora::testing
