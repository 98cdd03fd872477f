#include "app/print/prefile/prefilecheck.h"

#include "framework/auditfilter.h"
#include "framework/auditlist.h"
#include "framework/module/ikbclient.h"

namespace {

constexpr char kOneReturnOutstanding[] = "The return shown below has audit issues outstanding. Proceed?";
constexpr char kReturnsOutstanding[] = "The returns shown below have audit issues outstanding. Proceed?";
constexpr std::int32_t kWholeText = -1;     // no length limit on the details
constexpr std::uint16_t kAllDivisions = 0xFFFF;

}  // namespace

bool HasOutstandingAudit(IKBClient& client, std::int32_t categories) { return !client.HasNoAuditMessages(categories); }

std::optional<TPreFileFindings> FindOutstandingAudit(IKBClient* client, std::int32_t categories) {
  if (client == nullptr) return std::nullopt;
  TPreFileFindings findings;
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

std::vector<TAuditLine> OutstandingAuditLines(IKBClient* client, std::int32_t categories, std::int32_t signOff) {
  std::vector<TAuditLine> lines;
  TAuditList* list = client != nullptr ? client->GetAuditList() : nullptr;
  if (list == nullptr) return lines;
  // The client's audit division value; -1 (every division) reads as all ones.
  const std::int16_t divisions = client->GetAuditCategories();
  const auto divisionMask = divisions == -1 ? kAllDivisions : static_cast<std::uint16_t>(divisions);
  for (std::int32_t i = 0; i < list->Count(); ++i) {
    const TAuditRef* entry = list->Entry(i);
    if (GetAuditRefState(entry, categories, divisionMask, signOff) != kAuditShown) continue;
    TAuditLine line;
    line.Category = entry->Category;
    client->GetAuditDetailsByIndex(i, line.Heading, divisions, kWholeText, line.Message, line.Location);
    lines.push_back(std::move(line));
  }
  return lines;
}
