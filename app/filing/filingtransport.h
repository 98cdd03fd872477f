// The transport under the filing conversation: one HTTPS POST at a time,
// answered asynchronously. The engine never waits in a nested loop: it posts
// and goes back to the event loop; the transport calls it back.
#pragma once

#include <cstdint>
#include <string>

// Why a post brought no answer.
enum class TransportFailure {
  None,
  SslLibrary,        // the TLS library is not available
  Tls,               // the secure connection failed (certificate, host name, protocol)
  ConnectOrTimeout,  // no connection, or no answer within the read time-out
  Socket,            // any other network error; Detail says which
  NotSecure,         // refused before sending (not https, no usable trust, or no network library);
                     // Detail says why
};

struct TransportResult {
  TransportFailure Failure = TransportFailure::None;
  std::string Detail;  // the network layer's own words, for Socket and NotSecure
  int Status = 0;      // the HTTP status of an answer
  std::string Body;    // the answer's body
  // For ConnectOrTimeout: the connection was made (or tried) and no answer
  // came within the time-out; false when it failed at once (refused, no
  // such host), which Detail then says in the network layer's words.
  bool TimedOut = false;
};

// The engine's side of one post.
class ITransportClient {
 public:
  virtual ~ITransportClient() = default;
  virtual void OnConnected() = 0;
  // The request's upload of Bytes (> 0) begins.
  virtual void OnTransferBegin(std::int64_t bytes) = 0;
  // The connection closed after an answer with Status.
  virtual void OnDisconnected(int status) = 0;
  // Called exactly once per post, last, never from inside Post.
  virtual void OnFinished(const TransportResult& result) = 0;
};

class IFilingTransport {
 public:
  virtual ~IFilingTransport() = default;
  // Posts Body as "text/xml" to Url. Client must outlive the post.
  virtual void Post(const std::string& url, const std::string& body, ITransportClient& client) = 0;
  // Drops a post in flight without calling its client back.
  virtual void Abort() = 0;
};
