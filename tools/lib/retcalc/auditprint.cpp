/*
 * Turns the audit list of a return's client or spouse into plain lines and prints them. AuditLines
 * copies what it needs out of the framework's entries, so its result holds strings and numbers
 * rather than pointers into the list. PrintAudit gathers those lines first and then writes each
 * one's Key and its converted text.
 */
#include "tools/lib/retcalc/auditprint.h"

#include <stdexcept>

#include "framework/auditlist.h"
#include "framework/auditrecord.h"
#include "framework/auditref.h"
#include "framework/module/ikbclient.h"
#include "framework/module/ikbfile.h"
#include "platform/cp1252.h"
#include "tools/lib/retcalc/returnentry.h"

namespace retcalc {

std::string AuditLine::Key() const {
  return std::to_string(Number) + " " + std::to_string(Category) + " " + std::to_string(Copy) + " " +
         std::to_string(Row) + " " + Field;
}

// A missing person is an error, but a person without an audit list simply yields no lines.
std::vector<AuditLine> AuditLines(IKBFile& file, bool spouse) {
  IKBClient* client = spouse ? file.GetSpouse() : file.GetClient();
  if (client == nullptr) throw std::runtime_error(spouse ? "the return has no spouse" : "the return has no client");
  std::vector<AuditLine> lines;
  TAuditList* list = client->GetAuditList();
  if (list == nullptr) return lines;
  for (int i = 0; i < list->Count(); ++i) {
    const TAuditRef& entry = *list->Entry(i);
    AuditLine line;
    line.Number = entry.MessageNo;
    line.Category = entry.Category;
    line.Copy = entry.Ref.Copy;
    line.Row = entry.Ref.Row;
    // Only a field-level entry has its reference turned into text; the "-" keeps the fifth part of
    // Key filled for the others.
    line.Field = entry.Kind == kAuditFieldEntry ? FieldReferenceText(file, entry.Ref) : "-";
    // The definition's text wins when there is one; the entry's own text serves otherwise.
    line.Text = entry.Definition != nullptr ? entry.Definition->Text : entry.Text;
    lines.push_back(std::move(line));
  }
  return lines;
}

// Message texts are Windows-1252; the listing is UTF-8.
void PrintAudit(IKBFile& file, bool spouse, std::ostream& output) {
  for (const AuditLine& line : AuditLines(file, spouse)) {
    output << line.Key() << " " << platform::cp1252::ToUtf8(line.Text) << "\n";
  }
}

}  // namespace retcalc
