// TComClientLink: how an automation object reaches the client it was made
// for. The client is not reference counted (it lives as long as its return
// file), while automation callers may hold its objects for longer; the link
// therefore reports the client gone, instead of reaching freed memory, once
// the client was destroyed.
#pragma once

#include <memory>

#include "platform/exception.h"

class TKBComClient;

// An automation object was used after its client was destroyed.
class FISCORA_EXPORT EClientClosed : public Exception {
 public:
  EClientClosed() : Exception("The return this object belongs to is closed.") {}
};

class TComClientLink {
 public:
  TComClientLink() = default;
  explicit TComClientLink(std::shared_ptr<TKBComClient*> alive) : alive_(std::move(alive)) {}

  // The client; raises EClientClosed once it was destroyed.
  TKBComClient& Client() const;

 private:
  std::shared_ptr<TKBComClient*> alive_;
};
