/*
 * Gives the audit rules typed access to the client's groups and passes their messages on to the
 * client. Values are read by way of Page, which fetches the copy and checks its kind before use.
 * Messages take one of two routes: AddAudit with a copy and row number, or AddFieldAudit with the
 * group itself and a field in it.
 */
#include "module/audit/auditrun.h"

#include <stdexcept>

#include "framework/auditrecord.h"
#include "framework/auditref.h"
#include "framework/module/fieldflags.h"
#include "module/audit/auditgroups.h"
#include "module/client/client.h"
#include "module/datamodel/groupkinds.h"

namespace {
namespace audit_auditrun {

constexpr TFieldHandle kFileByInternet = ChoiceField(auditgroup::SAInfo, 5);

// The generated shapes and the client's groups come from the same data
// structure; a group of another kind means they have parted.
template <typename Group>
Group& Checked(Group* typed) {
  // Throwing stops the audit at the mismatch, where going on would dereference a null pointer.
  if (typed == nullptr) throw std::logic_error("audit: a group does not have the shape the audit expects");
  return *typed;
}

}  // namespace audit_auditrun
}  // namespace

bool TAuditRun::ByInternet() const { return choice(audit_auditrun::kFileByInternet) == 1; }

TSingleGroup& TAuditRun::Page(const TGroupShape& group, std::int16_t copy) const {
  using namespace audit_auditrun;
  return Checked(AsPage(client_.GetGroup(group.Index, copy)));
}

TExpandingGroup& TAuditRun::Table(const TGroupShape& group, std::int16_t copy) const {
  using namespace audit_auditrun;
  return Checked(AsTable(client_.GetGroup(group.Index, copy)));
}

std::int16_t TAuditRun::CopyCount(const TGroupShape& group) const { return client_.GetGroupCopyCount(group.Index); }

Amount TAuditRun::SumOverCopies(const TFieldHandle& field) const {
  // A group without copies sums to 0.
  Amount sum = 0;
  for (std::int16_t copy = 0; copy < CopyCount(field.Group); ++copy) sum += amount(field, copy);
  return sum;
}

// The method called, not field.Kind, picks the getter here and in text and choice, so a handle
// must go to the reader of its own kind.
Amount TAuditRun::amount(const TFieldHandle& field, std::int16_t copy) const {
  return Page(field.Group, copy).GetNumber(field.Index);
}

std::string TAuditRun::text(const TFieldHandle& field, std::int16_t copy) const {
  return Page(field.Group, copy).GetText(field.Index);
}

std::uint8_t TAuditRun::choice(const TFieldHandle& field, std::int16_t copy) const {
  return Page(field.Group, copy).GetChoice(field.Index);
}

bool TAuditRun::overridden(const TFieldHandle& field, std::int16_t copy) const {
  TSingleGroup& page = Page(field.Group, copy);
  // Flags are kept per kind of field, so the kind picks the getter; a kind outside the three
  // leaves 0 and reads as not overridden.
  std::int32_t flags = 0;
  switch (field.Kind) {
    case kAuditAmount: flags = page.GetNumberFlags(field.Index); break;
    case kAuditText: flags = page.GetTextFlags(field.Index); break;
    case kAuditChoice: flags = page.GetChoiceFlags(field.Index); break;
  }
  return (flags & ofaOverride) != 0;
}

void TAuditRun::AddAudit(std::int32_t message) const { client_.AddAudit(message, 0, kAuditDefaultCategory, 0); }

void TAuditRun::AddAuditMessage(std::int32_t message, std::uint8_t category, std::int16_t copy,
                                std::int32_t row) const {
  // The client takes the copy before the category, the reverse of this method's own order. Both
  // are integers, so a swap would compile without an error.
  client_.AddAudit(message, copy, category, row);
}

void TAuditRun::AddFieldAuditMessage(std::int32_t message, const TFieldHandle& field, std::uint8_t category,
                                     std::int16_t copy) const {
  // The copy is used up in finding the page; from here on the group object stands for it.
  AddFieldAuditMessage(message, Page(field.Group, copy), field.Kind, field.Index, category);
}

void TAuditRun::AddFieldAuditMessage(std::int32_t message, TSingleGroup& group, TAuditFieldKind kind,
                                     std::int32_t index, std::uint8_t category) const {
  // Division -1 keeps the definition's mask.
  client_.AddFieldAudit(message, &group, category, -1, index, kind);
}

void TAuditRun::AddNamedRowAuditMessage(std::int32_t message, TSingleGroup& row, TAuditFieldKind kind,
                                        std::int32_t index, const std::string& name) const {
  TAuditRef* entry = client_.AddFieldAudit(message, &row, 0, -1, index, kind);
  // Without an entry, its definition or a name there is nothing to prefix, and a message that was
  // added keeps its text.
  if (entry == nullptr || entry->Definition == nullptr || name.empty()) return;
  // The prefix goes on the entry's own text, built from the definition's, so the definition stays
  // unchanged for other rows. The name "Rent" gives "Rent: " followed by the definition's text.
  entry->Text = name + ": " + entry->Definition->Text;
}
