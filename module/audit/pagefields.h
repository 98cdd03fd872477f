// The amounts, choices and field-level messages of one page or one copy of
// a page, as the rule blocks that report on the field read them.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>

#include "framework/amount.h"
#include "framework/auditref.h"
#include "module/audit/groupshape.h"

class TAuditRun;

class TPageFields {
 public:
  TPageFields(const TAuditRun& run, std::int16_t copy = 0) : run_(run), copy_(copy) {}

  Amount operator()(const TFieldHandle& box) const;
  Amount Sum(std::initializer_list<TFieldHandle> boxes) const;
  // First to Last of one group, both included.
  Amount SumRange(const TFieldHandle& first, const TFieldHandle& last) const;
  bool AnyNotZero(std::span<const TFieldHandle> boxes) const;
  std::uint8_t choice(const TFieldHandle& field) const;
  bool Overridden(const TFieldHandle& box) const;

  void Report(std::int32_t message, const TFieldHandle& field, std::uint8_t category = acWarning) const;
  // A total the calculation keeps, typed over with a figure other than
  // Expected: Message on the total.
  void CheckTotal(const TFieldHandle& total, Amount expected, std::int32_t message) const;

  const TAuditRun& Run() const { return run_; }
  std::int16_t Copy() const { return copy_; }

 private:
  const TAuditRun& run_;
  std::int16_t copy_;
};
