// How values of last year's file become values of the new return when it is
// carried forward: amounts, dates, address blocks, National Insurance
// numbers and the land and property loss. Pure functions over the old
// records; writing them into the return's groups is the mapping's work.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/stringlist.h"
#include "framework/amount.h"
#include "module/prevyear/business.h"
#include "module/prevyear/incomerecords.h"
#include "module/prevyear/outgoings.h"
#include "module/prevyear/partners.h"
#include "module/prevyear/valuekinds.h"

// A figure carried as an amount: the page and number field it is written
// to, and its value in pounds as the old records give it. The carry and the
// reader's fuzz target take the figures from the functions below alike.
struct TCarriedFigure {
  const char* Form;
  std::int32_t Field;
  double Pounds;
  // The old record's field the figure starts from: its line names where a
  // figure the new field cannot hold comes from.
  const double* Source = nullptr;
};

// The field as the errors name it: "SA103 number 92".
std::string CarriedFieldName(const char* form, std::int32_t field);

// Pounds as an Amount: × 10,000 to the nearest, an exact half to even. A
// figure that the field cannot hold (beyond the Amount range, or no finite
// number) raises ETaxFileError naming File, the Line of the figure's source
// (0: none known) and the field.
Amount CarriedAmount(const TCarriedFigure& figure, const std::string& file, std::int64_t line = 0);

// The main return's carried figures: other income's loss, retirement
// annuity payments of earlier years, personal pension payments carried back
// (held net of basic-rate relief, carried gross).
std::vector<TCarriedFigure> MainReturnFigures(const TOtherIncome& otherIncome, const TOutPension& pension);
// A business page's: overlap profit, losses and the balance at the start.
std::vector<TCarriedFigure> BusinessFigures(const TBusiness& business);
// A partnership page's: overlap and losses brought forward, and on a full
// page the losses of untaxed, foreign and property income and the overlap
// relief.
std::vector<TCarriedFigure> PartnershipFigures(const TIndPartner& partner, bool fullPage);
// Whether a partnership carries figures of the full page.
bool HasFullPartnershipFigures(const TIndPartner& partner);

// The date's day count, 0 when the text is not a date.
std::int64_t CarriedDate(std::string_view text);
// The same day and month a year later (29 February becomes 28 February),
// only for a text that is a date after day 0.
std::optional<std::int64_t> DateOneYearOn(std::string_view text);
// The date the old program wrote for no date: "  /  /    ".
bool IsBlankOldDate(std::string_view text);

// Up to four address fields from an address block: lines 1 to 4 without
// their leading and trailing blanks and controls; a fifth line that is not
// empty follows the fourth after one blank, as it stands; later lines are
// dropped.
std::vector<std::string> AddressFields(const TStringList& lines);

// A National Insurance number as the new return takes it: a valid layout as
// it stands, otherwise without the characters "/", "\" and "-".
std::string CarriedNINumber(std::string_view text);

// The land and property loss to bring forward, as an Amount; nothing when
// the record does not qualify (its LossWithheld or LossAlsoWithheld set) or no loss is
// left. Each step of the income figure is rounded to the Amount; a step or
// the loss that leaves the Amount range raises ETaxFileError naming File,
// Line (that of the loss brought forward; 0: none known) and the loss's
// field.
std::optional<Amount> PropertyLossBroughtForward(const TProperty& property, const std::string& file,
                                                 std::int64_t line = 0);
