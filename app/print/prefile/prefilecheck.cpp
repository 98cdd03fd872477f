/*
 * Decides whether a family has audit messages that call for a warning, and words the question.
 * FindOutstandingAudit walks the family's clients in order and returns findings only when at least
 * one has messages, so a result always has a non-empty Outstanding.
 */
#include "app/print/prefile/prefilecheck.h"

#include "framework/auditfilter.h"
#include "framework/auditlist.h"
#include "framework/module/ikbclient.h"

namespace {

constexpr char kOneReturnOutstanding[] = "The return shown below has audit issues outstanding. Proceed?";
constexpr char kReturnsOutstanding[] = "The returns shown below have audit issues outstanding. Proceed?";

}  // namespace

bool HasOutstandingAudit(IKBClient& client, std::int32_t categories) { return !client.HasNoAuditMessages(categories); }

std::optional<TPreFileFindings> FindOutstandingAudit(IKBClient* client, std::int32_t categories) {
  if (client == nullptr) return std::nullopt;
  TPreFileFindings findings;
  // Only a negative value is replaced: -1 becomes 49, while 0 stays 0 and asks for no category.
  findings.Categories = categories < 0 ? kOutputAuditCategories : categories;
  findings.SignOff = kPreparerSignOffClears;
  findings.Files = FamilyFilesOf(client);
  for (IKBClient* member : FamilyClients(findings.Files)) {
    if (HasOutstandingAudit(*member, findings.Categories)) findings.Outstanding.push_back(member);
  }
  if (findings.Outstanding.empty()) return std::nullopt;
  return findings;
}

std::string PreFileWarningText(std::size_t outstanding) {
  return outstanding == 1 ? kOneReturnOutstanding : kReturnsOutstanding;
}
