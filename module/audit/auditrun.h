// TAuditRun: one audit of one client — the vocabulary the rule blocks are
// written in (pages and copies by group, amount, text, choice, overridden)
// and the adders with the arguments the audit passes. It reads the client's
// groups and adds entries to its audit list; it writes no field.
#pragma once

#include <cstdint>
#include <string>

#include "framework/amount.h"
#include "module/audit/groupshape.h"

class TKBClient;
class TSingleGroup;
class TExpandingGroup;
struct T2003TaxConstants;

class TAuditRun {
 public:
  TAuditRun(TKBClient& client, const T2003TaxConstants& constants) : client_(client), constants_(constants) {}

  TKBClient& Client() const { return client_; }
  const T2003TaxConstants& Constants() const { return constants_; }
  // SAInfo.B[5] = 1: the return is to be filed over the internet.
  bool ByInternet() const;

  // A page group, or copy Copy of a group of copies (Group#Copy).
  TSingleGroup& Page(const TGroupShape& group, std::int16_t copy = 0) const;
  // A table, or copy Copy of a group of table copies.
  TExpandingGroup& Table(const TGroupShape& group, std::int16_t copy = 0) const;
  // Copies of a group of copies (0 for other groups).
  std::int16_t CopyCount(const TGroupShape& group) const;

  // The field of copy Copy: an empty amount is 0, an empty text "", no
  // choice 0.
  Amount amount(const TFieldHandle& field, std::int16_t copy = 0) const;
  std::string text(const TFieldHandle& field, std::int16_t copy = 0) const;
  std::uint8_t choice(const TFieldHandle& field, std::int16_t copy = 0) const;
  // The user typed over the calculated value (the override flag).
  bool overridden(const TFieldHandle& field, std::int16_t copy = 0) const;
  // The amount summed over every copy of its group.
  Amount SumOverCopies(const TFieldHandle& field) const;

  // A client-level entry on copy 0, row 0, in the definition's category.
  void AddAudit(std::int32_t message) const;
  // A client-level entry in Category on Copy and Row.
  void AddAuditMessage(std::int32_t message, std::uint8_t category, std::int16_t copy, std::int32_t row) const;
  // A field-level entry on the field of copy Copy (the definition's mask).
  void AddFieldAuditMessage(std::int32_t message, const TFieldHandle& field, std::uint8_t category = 0,
                            std::int16_t copy = 0) const;
  // A field-level entry on field Index of kind Kind of Group (a page, a copy
  // or a table row).
  void AddFieldAuditMessage(std::int32_t message, TSingleGroup& group, TAuditFieldKind kind, std::int32_t index,
                            std::uint8_t category = 0) const;
  // The same on a table row that the user knows by a name (a disposal by its
  // asset): the message reads "Name: text", the definition's text alone
  // when the row has no name.
  void AddNamedRowAuditMessage(std::int32_t message, TSingleGroup& row, TAuditFieldKind kind, std::int32_t index,
                               const std::string& name) const;

  // Shared by the self-employment, Lloyd's and partnership blocks: a page
  // with Class 4 contributions has been seen.
  bool Class4Seen = false;

 private:
  TKBClient& client_;
  const T2003TaxConstants& constants_;
};
