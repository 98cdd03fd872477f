// One entry of a client's audit list: a finding of the auditor, a free text
// attached to a field, or an entry the client derives from the marks on its
// values or from the variance check. The main program reads these records
// as they are, so the fields keep this order.
#pragma once

#include <cstdint>
#include <string>

#include "framework/fieldref.h"

struct TAuditRecord;

// Audit categories. The number is the category's bit in category sets and
// in a form record's AuditMarks.
enum OAuditCategory : std::uint8_t {
  acWarning = 0,
  acNotice = 1,
  acPreparerSignOff = 2,
  acPartnerSignOff = 3,
  acCorrectionRequired = 4,
  acQuestion = 5,
  acOverride = 6,
  acMemo = 7,
  acEFILEError = 8,
  acSENDError = 9,
  acCarryForward = 10,
  acImported = 11,
  acTape = 12,
  acVariance = 13,
  acEDIError = 14,
  acEDIWarning = 15,
  acMMError = 16,
  acMMWarning = 17,
  acTransferred = 18,
  acFilingDifference = 19,
  acCategory20 = 20,
  acRSIError = 21,
};

// Given to an add operation, category 21 stands for the definition's
// default category.
inline constexpr std::uint8_t kAuditDefaultCategory = 21;

// What an entry is about (TAuditRef::Kind).
enum : std::uint8_t {
  kAuditMessage = 0,       // a message
  kAuditListedFields = 1,  // a message whose definition lists its fields
  kAuditFieldEntry = 2,    // an entry about one field
};

struct TAuditRef {
  std::uint16_t Divisions = 0;               // divisions the entry belongs to (bit mask); 0 = all
  std::string Text;                          // free text, or the field's location text
  std::string Detail;                        // a memo's text, a variance description, a review note
  const TAuditRecord* Definition = nullptr;  // the message's definition (not owned); none for free texts
  std::int32_t FormNo = 0;                   // the form of the entry; -1 for a message without form
  TQReference Ref;                           // the field; for a message entry only Copy and Row are used
  std::int32_t SignOff = 0;                  // review mark (0-4) of the field when the entry was made
  std::uint8_t Kind = kAuditMessage;
  std::uint8_t Category = acWarning;  // OAuditCategory
  std::int32_t MessageNo = 0;         // message number (the filing error number for 8 and 9)
  std::uint8_t Reserved[8] = {};      // zero
  TFieldKey FieldKey;                 // the field's dictionary key (variance entries)
  std::uint8_t Unkeyed = 0;           // variance entries: 1 when the field has no dictionary key
};
