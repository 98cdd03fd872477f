// Field handles of the audit: a group of the return named by its shape (its
// place in the data structure and its field counts per kind), and a field of
// it by kind and index. The makers are consteval, so a handle to a field the
// group does not have stops the build.
#pragma once

#include <cstdint>

#include "module/calc/groupshape.h"

// Field kinds as the audit adders take them.
enum TAuditFieldKind : std::uint8_t { kAuditAmount = 0, kAuditText = 1, kAuditChoice = 2 };

struct TFieldHandle {
  TGroupShape Group;
  TAuditFieldKind Kind;
  std::int32_t Index;
};

namespace auditfield {

// Throwing in a consteval function is what makes a bad handle a build error.
consteval TFieldHandle Make(TGroupShape group, TAuditFieldKind kind, std::int32_t index, std::int32_t count) {
  if (index < 0 || index >= count) throw "the group has no such field";
  return {group, kind, index};
}

}  // namespace auditfield

// Group[i], Group.S[i] and Group.B[i].
consteval TFieldHandle AmountField(TGroupShape group, std::int32_t index) {
  return auditfield::Make(group, kAuditAmount, index, group.Numbers);
}
consteval TFieldHandle TextField(TGroupShape group, std::int32_t index) {
  return auditfield::Make(group, kAuditText, index, group.Texts);
}
consteval TFieldHandle ChoiceField(TGroupShape group, std::int32_t index) {
  return auditfield::Make(group, kAuditChoice, index, group.Choices);
}
