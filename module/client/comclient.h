// TKBComClient: the client as automation clients see it. It adds to
// TKBClient the list objects handed out through ICaprisaClient (the audit
// list, the history list, the snapshot list) and single fields by code.
// The return module's client derives from it.
#pragma once

#include "module/client/client.h"

class TKBComClient : public TKBClient {
 public:
  using TKBClient::TKBClient;
};
