// Carrying last year's return forward: the values of a ".TAX" document
// written into the first client of a new 2003 return (taxpayer information,
// a few boxes of the main return, a page for each running employment,
// ministry, business and partnership, the property loss and the worksheet
// names). Everything else of the old file is read and not carried.
#pragma once

#include <cstdint>

class TKBClient;
class TTaxDocument;
struct TRet2003Forms;

// The form numbers by which the client's form selection marks the carried
// pages as included.
inline constexpr std::int32_t kCarriedFormSAInfo = 9;
inline constexpr std::int32_t kCarriedFormSA100 = 11;
inline constexpr std::int32_t kCarriedFormSA101 = 28;
inline constexpr std::int32_t kCarriedFormSA101M = 30;
inline constexpr std::int32_t kCarriedFormSA103 = 39;
inline constexpr std::int32_t kCarriedFormSA104 = 41;
inline constexpr std::int32_t kCarriedFormSA105 = 42;

// Writes Document into Client, whose groups are Forms. PeriodEnd is the day
// count of the return's year end. Any failure (a value out of range, a
// missing page, a group's own error) raises; what was written until then
// stays, and the caller discards the return.
void CarryForwardTaxDocument(TKBClient& client, const TRet2003Forms& forms, const TTaxDocument& document,
                             double periodEnd);
