// The snapshot report: for each client, the differences of its return
// from the snapshot it is compared with, as lines of text.
#include <string>

#include "framework/auditref.h"
#include "framework/stream.h"
#include "module/file/returnfile.h"
#include "platform/cp1252.h"

namespace {

constexpr std::int16_t kAllDivisions = -1;
constexpr std::int32_t kDetailLength = 80;

void WriteLine(TStream& stream, const std::string& line) {
  const std::string text = line + "\r\n";
  stream.WriteBuffer(text.data(), text.size());
}

// The snapshot a client is compared with: its chosen one, else the second
// snapshot, compared afresh.
TSnapShot* ComparedSnapShot(TKBClient& client, std::int32_t& index) {
  index = client.GetCurrentSnapShot();
  if (TSnapShot* chosen = client.GetSnapShot(index)) return chosen;
  index = 1;
  TSnapShot* snapShot = client.GetSnapShot(index);
  client.AuditList().FreeAll();
  client.CompareSnapShot(snapShot);
  return snapShot;
}

// Writes the client's section; true when it reported a difference.
bool ReportClient(TKBClient& client, const std::string& fileName, TStream& stream) {
  WriteLine(stream, "File: " + fileName + "   Client: " + client.GetClientName());
  bool reported = false;
  if (client.SnapShots().Count() < 2) {
    WriteLine(stream, "  No snapshot!");
  } else {
    std::int32_t index = 0;
    TSnapShot* snapShot = ComparedSnapShot(client, index);
    WriteLine(stream, "  Comparing to snapshot #" + std::to_string(index) + ": " + snapShot->Caption);
    TAuditList& audits = client.AuditList();
    for (std::int32_t i = 0; i < audits.Count(); ++i) {
      TAuditRef* entry = audits.Entry(i);
      if (entry->Category != acVariance && entry->Category != acFilingDifference) continue;
      std::string heading, name, location;
      client.GetAuditDetails(*entry, heading, kAllDivisions, kDetailLength, name, location);
      WriteLine(stream, "    " + location + " " + name);
      reported = true;
    }
    if (!reported) WriteLine(stream, "    No difference!");
  }
  WriteLine(stream, "");
  return reported;
}

}  // namespace

bool TKBFile::ReportSnapShotDifferences(TStream& stream) {
  Recalculate();
  const std::string name = platform::cp1252::FromUtf8(FileName());
  bool reported = false;
  for (TKBClient* client : {first_.get(), second_.get()}) {
    if (client != nullptr && ReportClient(*client, name, stream)) reported = true;
  }
  return reported;
}
