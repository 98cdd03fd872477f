// The framework's two-language text tables: user messages, audit category
// captions, client-history actions, client-information captions, value
// lists and group kind names.
//
// Each table holds an English and a French half; the half follows the
// module-wide language (base/language.h). Texts are Windows-1252.
#pragma once

#include <string>

// Numbers of the user messages that the data model raises or formats.
enum : int {
  kMsgPageOf = 0,
  kMsgDraft = 1,
  kMsgKeptValue = 3,
  kMsgNoDifference = 4,
  kMsgSnapshotNumber = 5,
  kMsgAsFiled = 6,
  kMsgBlank = 7,
  kMsgAmountChange = 8,
  kMsgUnableToWriteFile = 9,
  kMsgNotVerified = 10,
  kMsgInvalidFormName = 13,
  kMsgInvalidTableName = 14,
  kMsgInvalidAction = 15,
  kMsgInvalidIndex = 16,
  kMsgInvalidLink = 17,
  kMsgInvalidFormNo = 18,
  kMsgInvalidSlipNo = 19,
  kMsgFormsNotPrintable = 20,
  kMsgIncorrectPassword = 21,
  kMsgCannotReadVersion = 22,
  kMsgCannotDecrypt = 23,
  kMsgCorruptFile = 24,
  kMsgOpenReadOnly = 25,
  kMsgOpenedReadOnly = 26,
  kMsgNoDirectory = 27,
  kMsgCannotCarryForward = 28,
  kMsgCannotLoadTemplate = 31,
  kMsgCannotOpenFiles = 32,
  kMsgInvalidFile = 36,
  kMsgInstanceFor = 37,
  kMsgEfileError = 39,
  kMsgSendError = 40,
  kMsgEdiError = 41,
  kMsgInvalidTypingFile = 48,
  kMsgInvalidLanguageFile = 49,
};

constexpr int kMessageCount = 50;
constexpr int kAuditCategoryCount = 22;
constexpr int kClientActionCount = 35;
constexpr int kClientInfoCount = 113;

// The user message N in the current language; "%s" and "%d" are format
// placeholders. Numbers without a text, and numbers outside 0..49, give "".
std::string Message(int n);
// The same text in one half of the table: 0 English, 1 French.
std::string MessageIn(int n, int languageIndex);

// Caption of an audit category (0..21); "" outside the table.
std::string AuditCategoryCaption(int category);

// Text of a client-history action code (0..34); "" outside the table.
std::string ClientActionText(int action);
// The same text in one half of the table: 0 English, 1 French.
std::string ClientActionTextIn(int action, int languageIndex);

// Caption of a client-information item (0..112); "" for items without a
// caption and outside the table. Both languages share the English captions.
std::string ClientInfoCaption(int item);

// The value lists: each a run of entries of one code byte, the caption and
// a zero byte, ended by an entry whose caption is empty (a zero code byte
// and a zero byte).
enum class TValueList {
  ClientStatus,
  YesNo,
  FilingStatus,
  SendStatus,
};
std::string ValueListText(TValueList list);

// Class name of a group kind (0..3); "" otherwise. One language.
std::string GroupKindName(int kind);
