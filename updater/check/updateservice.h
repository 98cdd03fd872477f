// TUpdateService: the client of the update service's SOAP interface
// ICheckUpdate, over https only (TSecureRequester). Each call blocks the
// calling thread until the answer is in. A refused address, a transport
// error or an HTTP error without a SOAP answer raises EUpdateServiceError
// with the reason; a SOAP fault or an answer that does not read raises the
// envelope reader's errors (soapenvelope.h).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/exception.h"
#include "updater/patch/checkupdate.h"

class TSecureRequester;

namespace update {

class ReplyAborter;

class FISCORA_EXPORT EUpdateServiceError : public Exception {
 public:
  // Secure: the failure is this machine's or the server's certificate
  // (an extra CA file that does not read, a TLS handshake that failed), a
  // cause the user is told by name rather than as a lost connection.
  explicit EUpdateServiceError(const std::string& what, bool secure = false) : Exception(what), secure_(secure) {}
  bool Secure() const { return secure_; }

 private:
  bool secure_ = false;
};

class TUpdateService {
 public:
  // Endpoint: the https address of the SOAP endpoint. Aborter (when given)
  // breaks off a call from another thread.
  TUpdateService(TSecureRequester& requester, std::string endpoint, ReplyAborter* aborter = nullptr);

  bool ServerAvailable(const std::string& product);
  checkupdate::PatchRecordAnswer CheckModuleArray(const checkupdate::Caller& caller,
                                                  const std::vector<const TFileVersion*>& versions);

 private:
  std::string Call(const std::string& envelope);

  TSecureRequester& requester_;
  std::string endpoint_;
  ReplyAborter* aborter_;
};

// The third argument of CheckModuleArray: the platform this client runs on.
std::string ClientPlatform();

}  // namespace update
