// What a client answers for a form copy's condition (GetFormCondition in the
// module, IKBClient::CheckFormCondition for the program's viewers).
#pragma once

#include <cstdint>

enum : std::uint8_t {
  kFormOutsideCategories = 0,  // the module does not show the form
  kFormOutsideData = 1,        // the client's data categories exclude it
  kFormNotApplicable = 2,
  kFormApplies = 3,
};
