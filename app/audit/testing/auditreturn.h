// A new return of the real calculation module whose audit lists messages:
// the tax reference typed with nine characters, the names and address left
// empty.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "app/viewer/shot/shotreturn.h"
#include "framework/auditlist.h"
#include "framework/module/ikbclient.h"
#include "framework/module/ikbfile.h"
#include "module/testing/modulepath.h"

namespace audittest {

// Messages of the personal information the return starts with.
inline constexpr std::int32_t kFirstNameMissing = 14;  // about the field SAInfo.S[1]
inline constexpr std::int32_t kLastNameMissing = 20;   // about the field SAInfo.S[2]
inline constexpr std::int32_t kInvalidUtr = 10;        // about the return, listing SAInfo.S[0]
inline constexpr std::int16_t kUtrField = 0;
inline constexpr std::int16_t kFirstNameField = 1;

class AuditReturn : public ::testing::Test {
 protected:
  AuditReturn() : ret_(ModuleLibraryPath()) {
    ret_.Open("");
    Set(kUtrField, "123456789");
  }

  // Types a text field of the personal information and recalculates.
  void Set(std::int16_t field, const std::string& text) { ret_.SetFields({{"SAInfo", 1, field, text}}); }
  IKBClient& Client() { return *ret_.Client(); }
  TAuditList& Live() { return *Client().GetAuditList(); }
  // The first entry of the client's audit list with that message number.
  const TAuditRef* Message(std::int32_t number) {
    for (std::int32_t i = 0; i < Live().Count(); ++i)
      if (Live().Entry(i)->MessageNo == number) return Live().Entry(i);
    return nullptr;
  }
  // The field reference of a personal-information text field.
  TQReference PersonalField(std::int16_t field) {
    const TAuditRef* entry = Message(kFirstNameMissing);
    TQReference ref = entry != nullptr ? entry->Ref : TQReference{};
    ref.Field = field;
    return ref;
  }

  TShotReturn ret_;
};

}  // namespace audittest
