/*
 * Answers the rule blocks' questions about one page by passing each box to the audit run with the
 * copy number fixed at construction, so a rule names only the box. It refers to the run, which
 * must outlive it, and keeps no figures.
 */
#include "module/audit/pagefields.h"

#include <algorithm>

#include "module/audit/auditrun.h"
#include "module/datamodel/singlegroup.h"

Amount TPageFields::operator()(const TFieldHandle& box) const { return run_.amount(box, copy_); }

Amount TPageFields::Sum(std::initializer_list<TFieldHandle> boxes) const {
  Amount sum = 0;
  for (const TFieldHandle& box : boxes) sum += (*this)(box);
  return sum;
}

Amount TPageFields::SumRange(const TFieldHandle& first, const TFieldHandle& last) const {
  return run_.Page(first.Group, copy_).SumRange(first.Index, last.Index);
}

bool TPageFields::AnyNotZero(std::span<const TFieldHandle> boxes) const {
  return std::any_of(boxes.begin(), boxes.end(), [this](const TFieldHandle& box) { return (*this)(box) != 0; });
}

std::uint8_t TPageFields::choice(const TFieldHandle& field) const { return run_.choice(field, copy_); }

bool TPageFields::Overridden(const TFieldHandle& box) const { return run_.overridden(box, copy_); }

void TPageFields::Report(std::int32_t message, const TFieldHandle& field, std::uint8_t category) const {
  run_.AddFieldAuditMessage(message, field, category, copy_);
}

// A total that was not typed over passes whatever it holds. A typed one must match exactly: 101
// against an expected 100 gives the message.
void TPageFields::CheckTotal(const TFieldHandle& total, Amount expected, std::int32_t message) const {
  if (Overridden(total) && (*this)(total) != expected) Report(message, total);
}
