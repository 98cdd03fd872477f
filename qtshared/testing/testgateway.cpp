/*
 * Runs a scripted HTTPS server on the loopback address inside the test's own process, with
 * certificates that the openssl program makes for it. Make writes a CA and a server certificate
 * signed by it, and the server's constructor loads the latter and starts to listen. From then on
 * the event loop drives everything: Accept takes a connection, Read gathers one request, and
 * Respond asks the script for the reply and writes it. Calls that block the thread without turning
 * the loop therefore leave the server unable to answer. Stop ends the listening at the idle
 * lifetime or at destruction, whichever comes first.
 */
#include "qtshared/testing/testgateway.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <memory>
#include <stdexcept>

namespace fiscora::testing {

namespace {

// A request larger than this is not read: the connection is dropped.
constexpr qsizetype kMaxRequestBytes = 4 * 1024 * 1024;
constexpr int kOpensslMs = 30000;

// Throws when openssl cannot be started, overruns the bound, crashes or exits with a code other
// than 0. The channels are merged so that what openssl writes to standard error reaches the
// exception's text.
void RunOpenssl(const QString& folder, const QStringList& arguments) {
  QProcess process;
  process.setWorkingDirectory(folder);
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.start(QStringLiteral("openssl"), arguments);
  if (!process.waitForFinished(kOpensslMs) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
    throw std::runtime_error("openssl " + arguments.join(' ').toStdString() + ": " + process.readAll().toStdString());
  }
}

// Any status not listed still gets a phrase, so 503 is sent as "503 Status".
QByteArray ReasonOf(int status) {
  switch (status) {
    case 200: return "OK";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    default: return "Status";
  }
}

}  // namespace

// An application that already exists is used as it is, since Qt allows only one. The argument
// count and array are static because QCoreApplication keeps referring to them for as long as it
// lives.
QCoreApplication& TestCoreApplication() {
  if (QCoreApplication* existing = QCoreApplication::instance()) return *existing;
  static int argc = 1;
  static char name[] = "fiscora_tests";
  static char* argv[] = {name, nullptr};
  static QCoreApplication* app = new QCoreApplication(argc, argv);
  return *app;
}

// Folder must exist and be writable. With the name "gw" the CA is gw-ca.pem and the server's pair
// gw.pem and gw.key. Each call makes a new CA key, so a client that trusts one set's CA refuses
// the certificate of another set.
TestCertificates TestCertificates::Make(const QString& folder, const QString& name) {
  const QDir dir(folder);
  // The keys are left without a passphrase, because the server's constructor reads its key without
  // giving one.
  const QStringList ecKey = {QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                             QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes")};
  const QString ca = name + QStringLiteral("-ca");
  RunOpenssl(folder, QStringList{QStringLiteral("req"), QStringLiteral("-x509")} + ecKey +
                         QStringList{QStringLiteral("-keyout"), ca + ".key", QStringLiteral("-out"), ca + ".pem",
                                     QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
                                     "/CN=" + name + " test CA", QStringLiteral("-addext"),
                                     QStringLiteral("basicConstraints=critical,CA:TRUE"), QStringLiteral("-addext"),
                                     QStringLiteral("keyUsage=critical,keyCertSign,cRLSign")});
  RunOpenssl(folder, QStringList{QStringLiteral("req")} + ecKey +
                         QStringList{QStringLiteral("-keyout"), name + ".key", QStringLiteral("-out"), name + ".csr",
                                     QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1")});
  QFile extensions(dir.filePath(name + ".ext"));
  if (!extensions.open(QIODevice::WriteOnly)) throw std::runtime_error("cannot write the certificate extensions");
  // Clients match the host against these names, and Url uses the bare address, which needs the IP
  // entry; a DNS entry does not cover an address.
  extensions.write(
      "subjectAltName=IP:127.0.0.1,DNS:localhost\nbasicConstraints=CA:FALSE\n"
      "keyUsage=critical,digitalSignature\nextendedKeyUsage=serverAuth\n");
  // Closing flushes the text to disk before openssl, a separate process, reads it.
  extensions.close();
  RunOpenssl(folder, {QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"), name + ".csr",
                      QStringLiteral("-CA"), ca + ".pem", QStringLiteral("-CAkey"), ca + ".key",
                      QStringLiteral("-CAcreateserial"), QStringLiteral("-out"), name + ".pem", QStringLiteral("-days"),
                      QStringLiteral("2"), QStringLiteral("-extfile"), name + ".ext"});
  return {dir.filePath(ca + ".pem"), dir.filePath(name + ".pem"), dir.filePath(name + ".key")};
}

// The first header of that name wins, whatever its case. A header that is absent and one with an
// empty value both give an empty result.
QByteArray RecordedRequest::Header(const QByteArray& name) const {
  for (const auto& [key, value] : Headers) {
    if (key.compare(name, Qt::CaseInsensitive) == 0) return value;
  }
  return {};
}

// The socket deletes itself once disconnected, so the pointer is a guarded one that turns null
// then. Answered limits a connection to one request.
struct TTestHttpsServer::Connection {
  QPointer<QTcpSocket> Socket;
  QByteArray Buffer;
  bool Answered = false;
};

TTestHttpsServer::TTestHttpsServer(const TestCertificates& certificates, Script script, int maxRequests,
                                   int idleLifetimeMs)
    : script_(std::move(script)),
      requestsLeft_(maxRequests),
      server_(new QSslServer(this)),
      idleLifetimeMs_(idleLifetimeMs) {
  QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
  const QList<QSslCertificate> chain = QSslCertificate::fromPath(certificates.CertFile, QSsl::Pem);
  QFile keyFile(certificates.KeyFile);
  if (chain.isEmpty() || !keyFile.open(QIODevice::ReadOnly)) throw std::runtime_error("no test certificate");
  tls.setLocalCertificateChain(chain);
  // The key type must agree with the elliptic curve key that Make asks openssl for.
  tls.setPrivateKey(QSslKey(keyFile.readAll(), QSsl::Ec, QSsl::Pem));
  tls.setProtocol(QSsl::TlsV1_2OrLater);
  tls.setPeerVerifyMode(QSslSocket::VerifyNone);
  server_->setSslConfiguration(tls);
  connect(server_, &QTcpServer::pendingConnectionAvailable, this, &TTestHttpsServer::Accept);
  // Port 0 lets the system pick a free port, so servers running side by side do not collide.
  if (!server_->listen(QHostAddress::LocalHost, 0)) throw std::runtime_error("the test server cannot listen");
  lifetime_.setSingleShot(true);
  connect(&lifetime_, &QTimer::timeout, this, &TTestHttpsServer::Stop);
  lifetime_.start(idleLifetimeMs_);
}

TTestHttpsServer::~TTestHttpsServer() { Stop(); }

// Gives 0 once the server has stopped listening, so an address is to be taken from Url before the
// last allowed request.
quint16 TTestHttpsServer::Port() const { return server_->serverPort(); }

QString TTestHttpsServer::Url(const QString& path) const {
  return QStringLiteral("https://127.0.0.1:%1%2").arg(Port()).arg(path);
}

// Done is checked before the time, so a condition that already holds succeeds even with a timeout
// of 0.
bool TTestHttpsServer::WaitFor(const std::function<bool()>& done, int timeoutMs) {
  QDeadlineTimer deadline(timeoutMs);
  while (!done()) {
    if (deadline.hasExpired()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return true;
}

void TTestHttpsServer::Accept() {
  // Each batch of new connections starts the idle time again, but a server already stopped is not
  // given a new lifetime.
  if (lifetime_.isActive()) lifetime_.start(idleLifetimeMs_);
  while (QTcpSocket* socket = server_->nextPendingConnection()) {
    auto connection = std::make_unique<Connection>();
    connection->Socket = socket;
    // The handler keeps this plain pointer; it stays good while connections_ grows because each
    // Connection is allocated on its own.
    Connection* raw = connection.get();
    connections_.push_back(std::move(connection));
    connect(socket, &QTcpSocket::readyRead, this, [this, raw] { Read(*raw); });
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
  }
}

// Waits for the whole head and the body its Content-Length announces.
void TTestHttpsServer::Read(Connection& connection) {
  if (connection.Answered) return;
  connection.Buffer += connection.Socket->readAll();
  if (connection.Buffer.size() > kMaxRequestBytes) {
    connection.Socket->abort();
    return;
  }
  const qsizetype headEnd = connection.Buffer.indexOf("\r\n\r\n");
  if (headEnd < 0) return;
  RecordedRequest request;
  const QList<QByteArray> lines = connection.Buffer.left(headEnd).split('\n');
  const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
  request.Method = first.value(0);
  request.Target = first.value(1);
  for (qsizetype i = 1; i < lines.size(); ++i) {
    const qsizetype colon = lines[i].indexOf(':');
    if (colon > 0) request.Headers.append({lines[i].left(colon).trimmed(), lines[i].mid(colon + 1).trimmed()});
  }
  // A missing or unreadable length counts as 0, and the request is then complete at the end of its
  // head.
  const qsizetype length = request.Header("Content-Length").toLongLong();
  if (length < 0 || length > kMaxRequestBytes) {
    connection.Socket->abort();
    return;
  }
  // For "POST /a HTTP/1.1" with only "Content-Length: 5", the head ends at 35 and the body starts
  // at 39. With 41 bytes buffered just 2 of the 5 are there, so the next arrival parses the whole
  // buffer again.
  if (connection.Buffer.size() - (headEnd + 4) < length) return;
  request.Body = connection.Buffer.mid(headEnd + 4, length);
  requests_.push_back(request);
  Respond(connection);
}

void TTestHttpsServer::Respond(Connection& connection) {
  connection.Answered = true;
  const ScriptedReply reply = script_(requests_.back());
  // Closing ends only the listening; this connection still gets its reply.
  if (--requestsLeft_ <= 0) server_->close();
  // The connection stays open without an answer, which lets a test see a client's timeout.
  if (reply.Silent) return;
  QByteArray bytes = "HTTP/1.1 " + QByteArray::number(reply.Status) + ' ' + ReasonOf(reply.Status) + "\r\n";
  for (const auto& [key, value] : reply.Headers) bytes += key + ": " + value + "\r\n";
  // The full length is announced even when the body is cut: 10 bytes with CutAfter 4 send 4 under
  // a length of 10, which the client sees as a broken transfer.
  bytes += "Content-Length: " + QByteArray::number(reply.Body.size()) + "\r\nConnection: close\r\n\r\n" +
           (reply.CutAfter < 0 ? reply.Body : reply.Body.left(reply.CutAfter));
  connection.Socket->write(bytes);
  // Closes only after the bytes still waiting have been written, unlike abort.
  connection.Socket->disconnectFromHost();
}

// May run twice, from the timer and the destructor. Cutting the signals to this object keeps Read
// from being called on a Connection that is going away.
void TTestHttpsServer::Stop() {
  lifetime_.stop();
  server_->close();
  for (const auto& connection : connections_) {
    if (connection->Socket != nullptr) connection->Socket->disconnect(this);
  }
}

}  // namespace fiscora::testing
