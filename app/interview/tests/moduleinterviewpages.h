// Pages of the module's own interview that the tests walk through.
#pragma once

#include <cstdint>

namespace moduleinterview_pages {

inline constexpr std::int32_t kWelcome = 112, kPersonal = 114, kNameAndReference = 115, kEmploymentDetails = 134,
                              kPayAndTax = 136, kFinish = 377;

}  // namespace moduleinterview_pages
