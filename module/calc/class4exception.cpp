#include "module/calc/class4exception.h"

#include "framework/amount.h"
#include "module/calc/calcarithmetic.h"
#include "module/calc/calculation.h"
#include "module/calc/fields/sainfo.h"
#include "module/calc/returnforms.h"
#include "module/datamodel/singlegroup.h"

namespace {
namespace calc_class4exception {

// Fields by their groups' generated names (module/calc/fields/<group>.h).
using namespace fields;

constexpr std::int32_t kDateOfBirth = SAInfo::kDateOfBirth;  // SAInfo number: a day count
constexpr std::int32_t kGender = SAInfo::kGenderChoice;      // SAInfo choice
using SAInfo::CodesOfGenderChoice::kFemale;
using SAInfo::CodesOfGenderChoice::kMale;

// Day counts of 6 April 1937 and 6 April 1942: born before them, a man or a
// woman had reached pension age by 6 April 2002.
constexpr Amount kMaleLimit = WholeAmount(13611);
constexpr Amount kFemaleLimit = WholeAmount(15437);

}  // namespace calc_class4exception
}  // namespace

void SetClass4Exception(TCalculation& calc, TSingleGroup& page, std::int32_t box) {
  using namespace calc_class4exception;
  TSingleGroup& info = *calc.Forms.SAInfo;
  const std::uint8_t gender = info.GetChoice(kGender);
  if (gender != kMale && gender != kFemale) return;
  const Amount limit = gender == kMale ? kMaleLimit : kFemaleLimit;
  const Amount born = info.GetNumber(kDateOfBirth);
  if (born > 0 && born < limit) {
    page.SetChoice(box, 1);
  } else if (born == 0 || born > limit) {
    page.SetChoice(box, 0);
  }
}
