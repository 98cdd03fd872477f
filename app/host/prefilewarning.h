// The pre-file warning the print feature offers the other features through
// the host (IFeatureHost::Offer): File by internet asks it before filing.
#pragma once

class IKBClient;

class IPreFileWarning {
 public:
  virtual ~IPreFileWarning() = default;
  // The warning over the family of Client when its audit lists still hold
  // messages of the output categories: False when the user stops.
  virtual bool CheckAuditBeforeOutput(IKBClient& client) = 0;
};
