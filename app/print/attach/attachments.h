// The field attachments of a client, every group's in group order, as the
// memo and tape printouts walk them. The list is taken once, when the
// printout is made; the attachments stay the client's.
#pragma once

#include <memory>
#include <vector>

class IKBClient;
class TAttachmentAbstract;
class TKBCollection;

class TClientAttachments {
 public:
  explicit TClientAttachments(IKBClient* client);
  ~TClientAttachments();
  TClientAttachments(const TClientAttachments&) = delete;
  TClientAttachments& operator=(const TClientAttachments&) = delete;

  std::vector<TAttachmentAbstract*> Items() const;

 private:
  std::unique_ptr<TKBCollection> collection_;
};
