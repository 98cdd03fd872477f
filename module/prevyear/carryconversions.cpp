/*
 * Turns last year's figures, dates, addresses and National Insurance numbers into what the new
 * return takes. The three figure builders pair a value in pounds with its form, its field and the
 * address it came from, and CarriedAmount then scales and rounds that value. The property loss is
 * worked out here from start to end, with the same rounding. A value too large for an Amount
 * raises an ETaxFileError naming the target field. Nothing is stored between calls.
 */
#include "module/prevyear/carryconversions.h"

#include <cmath>
#include <cstdlib>

#include "base/daycount.h"
#include "module/calc/textchecks.h"
#include "module/prevyear/carryforwardfields.h"
#include "module/prevyear/taxfileerrors.h"
#include "platform/trim.h"

using namespace carried;

namespace {

constexpr std::size_t kAddressFields = 4;
// Two, two and four spaces between the slashes. The comparison is exact, so an empty string is not
// a blank date.
constexpr char kBlankOldDate[] = "  /  /    ";
constexpr std::string_view kNINumberSeparators = "/\\-";

// Pension payments carried back are held net of basic-rate relief (78%).
constexpr double kNetPensionPercent = 78;

[[noreturn]] void RaiseCarriedRange(const std::string& file, std::int64_t line, const char* form, std::int32_t field,
                                    double pounds) {
  // Takes pounds, not the scaled value, so that the message shows the figure as a person would
  // know it.
  throw ETaxFileError(file, line, CarriedFieldName(form, field),
                      FigureText(pounds) + " is outside the range of an amount (" + kAmountRangeText + ")");
}

// A figure in ten-thousandths to the nearest Amount, halves to the even
// neighbour under the default rounding mode; one the Amount cannot hold is
// refused, naming the field it was meant for.
Amount RoundToAmount(double scaled, const std::string& file, std::int64_t line, const char* form, std::int32_t field) {
  // Must come before the cast, since converting a double that the integer type cannot hold is
  // undefined.
  if (!FitsScaledAmount(scaled)) RaiseCarriedRange(file, line, form, field, scaled / kAmountScale);
  return static_cast<Amount>(std::nearbyint(scaled));
}

}  // namespace

std::string CarriedFieldName(const char* form, std::int32_t field) {
  return std::string(form) + " number " + std::to_string(field);
}

Amount CarriedAmount(const TCarriedFigure& figure, const std::string& file, std::int64_t line) {
  return RoundToAmount(figure.Pounds * kAmountScale, file, line, figure.Form, figure.Field);
}

std::vector<TCarriedFigure> MainReturnFigures(const TOtherIncome& otherIncome, const TOutPension& pension) {
  // The pension figure is grossed up from its net 78%: 780 is carried as 1000. The source address
  // still points at the net field, the one the file holds.
  return {{"SA100", kOtherIncomeLossBroughtForward, otherIncome.LossToCarryForward, &otherIncome.LossToCarryForward},
          {"SA100", kRetirementAnnuityEarlierYears, pension.RetirementAnnuityUsedEarlier,
           &pension.RetirementAnnuityUsedEarlier},
          {"SA100", kPersonalPensionCarriedBack, pension.PersonalPensionCarriedBackNet / kNetPensionPercent * 100,
           &pension.PersonalPensionCarriedBackNet}};
}

std::vector<TCarriedFigure> BusinessFigures(const TBusiness& business) {
  const TBusinessAllowance& allowance = business.BusinessAllowance;
  const TBusinessBalance& balance = business.BusinessBalance;
  // A figure worked out from several fields gives the first of them as its source; CarriedSources
  // lists the others.
  return {{"SA103", kOverlapProfitBroughtForward, allowance.OverlapProfitBroughtForward - allowance.OverlapReliefUsed,
           &allowance.OverlapProfitBroughtForward},
          {"SA103", kBusinessLossesBroughtForward, business.BusinessLosses.LossesCarriedForward,
           &business.BusinessLosses.LossesCarriedForward},
          {"SA103", kBalanceAtStart,
           balance.CapitalAtStart + balance.NetProfit + balance.CapitalIntroduced + balance.Drawings,
           &balance.CapitalAtStart}};
}

bool HasFullPartnershipFigures(const TIndPartner& p) {
  // Absolute values keep figures of opposite sign from cancelling: 5 and -5 make 10, not 0. The
  // overlap pair counts as its difference, so a profit fully used up adds nothing.
  const double figures = std::abs(p.UntaxedUKLossCarriedForward) + std::abs(p.UntaxedForeignLossCarriedForward) +
                         std::abs(p.PropertyLossCarriedForward) +
                         std::abs(p.UntaxedOverlapProfitBroughtForward - p.UntaxedOverlapReliefUsed);
  return figures > 0;
}

std::vector<TCarriedFigure> PartnershipFigures(const TIndPartner& p, bool fullPage) {
  std::vector<TCarriedFigure> figures = {
      {"SA104", kOverlapBroughtForward, p.OverlapProfitBroughtForward - p.OverlapReliefUsed,
       &p.OverlapProfitBroughtForward},
      {"SA104", kPartnershipLossesBroughtForward, p.LossesCarriedForward, &p.LossesCarriedForward}};
  // These are the same four figures that HasFullPartnershipFigures adds up. The choice is left to
  // the caller, so the two overlap and loss figures above are returned either way.
  if (fullPage) {
    figures.insert(
        figures.end(),
        {{"SA104", kUntaxedUKLossBroughtForward, p.UntaxedUKLossCarriedForward, &p.UntaxedUKLossCarriedForward},
         {"SA104", kUntaxedForeignLossBroughtForward, p.UntaxedForeignLossCarriedForward,
          &p.UntaxedForeignLossCarriedForward},
         {"SA104", kPropertyLossBroughtForward, p.PropertyLossCarriedForward, &p.PropertyLossCarriedForward},
         {"SA104", kOverlapReliefBroughtForward, p.UntaxedOverlapProfitBroughtForward - p.UntaxedOverlapReliefUsed,
          &p.UntaxedOverlapProfitBroughtForward}});
  }
  return figures;
}

// A text that is no date gives 0, which DateOneYearOn takes as having no date.
std::int64_t CarriedDate(std::string_view text) { return OldDateDayCount(text).value_or(0); }

std::optional<std::int64_t> DateOneYearOn(std::string_view text) {
  const std::int64_t dayCount = CarriedDate(text);
  if (dayCount <= 0) return std::nullopt;
  std::int64_t year = 0;
  int month = 0, day = 0;
  DateOfDayCount(dayCount, year, month, day);
  ++year;
  // Must follow the change of year, as the length of February depends on it: 29 February 2004
  // becomes 28 February 2005.
  if (day > DaysInMonth(year, month)) day = DaysInMonth(year, month);
  return DayCountOfDate(year, month, day);
}

bool IsBlankOldDate(std::string_view text) { return text == kBlankOldDate; }

std::vector<std::string> AddressFields(const TStringList& lines) {
  std::vector<std::string> fields;
  // Fewer than four lines give fewer fields; the result is not padded.
  for (int i = 0; i < lines.Count() && fields.size() < kAddressFields; ++i) {
    fields.emplace_back(platform::Trim(lines.Strings(i)));
  }
  const int fifth = static_cast<int>(kAddressFields);
  // A fifth line is joined to the fourth with a space, so "Leeds" and "Yorkshire" become "Leeds
  // Yorkshire". A count above four means the loop has filled all four fields, so back() has one to
  // extend.
  if (lines.Count() > fifth && !lines.Strings(fifth).empty()) {
    fields.back() += ' ' + lines.Strings(fifth);
  }
  return fields;
}

std::string CarriedNINumber(std::string_view text) {
  std::string number(text);
  // A number that is already valid is returned untouched. Otherwise the slashes and hyphens are
  // taken out, QQ/12/34/56/C becoming QQ123456C, and the result is not checked again, so the
  // caller may still get an invalid number.
  if (IsValidNINumber(number)) return number;
  std::erase_if(number, [](char c) { return kNINumberSeparators.find(c) != std::string_view::npos; });
  return number;
}

std::optional<Amount> PropertyLossBroughtForward(const TProperty& p, const std::string& file, std::int64_t line) {
  // Either field being other than 0 holds the whole loss back, before any figure is rounded or
  // range-checked.
  if (p.LossWithheld != 0 || p.LossAlsoWithheld != 0) return std::nullopt;
  const auto scaled = [](double pounds) { return pounds * kAmountScale; };
  const auto round = [&file, line](double value) {
    return RoundToAmount(value, file, line, "SA105", kLandPropertyLossBroughtForward);
  };
  // From here a is the running result in ten-thousandths, rounded and range-checked after each
  // step. Merging steps could change the last digit or let an intermediate value out of range go
  // unnoticed. For example, lets of 1000 less expenses of 400 give 600, allowances of 100 leave
  // 500, rents of 2000 make 2500, and property expenses of 3000 bring it to -500.
  Amount a = round(
      scaled(p.HolidayLetsIncome - p.HolidayLetsExpenses + (p.HolidayLetsPrivateUse + p.HolidayLetsBalancingCharges)));
  a = round(a - scaled(p.HolidayLetsCapitalAllowances));
  a = round(a + scaled(p.Rents + p.ChargeablePremiums + p.ReversePremiums));
  a = round(a - scaled(p.PropertyExpenses));
  a = round(a + scaled(p.PrivateUse + p.BalancingCharges) -
            scaled(p.CapitalAllowances + p.WearAndTear + p.OtherAllowances + p.HolidayLetsLossOffset));
  Amount b = 0;
  // Splits the result into a profit a and a loss b, of which at least one is 0: -500 becomes a = 0
  // and b = 500.
  if (a < 0) {
    b = -a;  // round() keeps a above the lowest Amount
    a = 0;
  }
  const Amount w = round(scaled(p.LossBroughtForward));
  Amount loss = 0;
  // A profit that covers the loss brought forward leaves nothing to carry. With 200 brought
  // forward, a profit of 150 leaves 50, and a loss of 500 makes 700.
  if (a >= w) loss = 0;
  else if (a == 0 && b > 0) {
    // Both terms fit an Amount but their sum may not. The message adds them as doubles, because
    // the integer sum is unusable by then.
    if (__builtin_add_overflow(w, b, &loss)) {
      RaiseCarriedRange(file, line, "SA105", kLandPropertyLossBroughtForward,
                        (static_cast<double>(w) + static_cast<double>(b)) / kAmountScale);
    }
  } else loss = w - a;
  if (loss <= 0) return std::nullopt;
  return loss;
}
