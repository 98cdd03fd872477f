// The parts of the MainReturn element and the readers they share. The
// element reads the return (SA100), the personal information (SAInfo), the
// calculated texts (SACalc) and one total of the top-slicing sheet; each
// part below adds its elements to MainReturn in document order.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "framework/amount.h"

class TBuildXML;
class TSingleGroup;
class TXmlNode;

// The pages of one client's main return.
struct TMainReturnPages {
  TSingleGroup& Return;      // SA100
  TSingleGroup& Info;        // SAInfo
  TSingleGroup& Calc;        // SACalc
  TSingleGroup& TopSlicing;  // SA150TopSlicing
};

// One amount child of a container: its element name and its SA100 field.
struct TAmountField {
  std::string_view Name;
  std::int32_t Field;
};

// The SA100 readers of the parts.
Amount ReturnNumber(TMainReturnPages& pages, std::int32_t field);
std::string ReturnText(TMainReturnPages& pages, std::int32_t field);
bool ChoiceIs(TMainReturnPages& pages, std::int32_t field, std::uint8_t value);

// True when a text would write an element (something is left after the
// clean-up of a text value).
bool HasText(std::string_view text);
// True when any of the page's text fields would write an element.
bool AnyText(TSingleGroup& page, std::initializer_list<std::int32_t> fields);

// An amount element of an SA100 field: zero left out, a negative "0.00".
void AddReturnAmount(TXmlNode& node, TMainReturnPages& pages, std::string_view name, std::int32_t field);
// Amount elements of SA100 fields, in order.
void AddReturnAmounts(TXmlNode& node, TMainReturnPages& pages, std::initializer_list<TAmountField> amounts);
// A container holding amount elements of SA100 fields.
void AddAmountGroup(TXmlNode& node, TMainReturnPages& pages, std::string_view name,
                    std::initializer_list<TAmountField> amounts);
void AddReturnText(TXmlNode& node, TMainReturnPages& pages, std::string_view name, std::int32_t field);
void AddReturnDate(TXmlNode& node, TMainReturnPages& pages, std::string_view name, std::int32_t field);
// "yes" when the SA100 choice holds the value, else "no".
void AddChoiceFlag(TXmlNode& node, TMainReturnPages& pages, std::string_view name, std::int32_t field,
                   std::uint8_t value);
inline constexpr std::int32_t kNoShortLine = -1;
// An address of the page's texts, written only when one of them would
// write an element: the lines, the short line (unless kNoShortLine) and the
// postcode.
void AddPageAddress(TXmlNode& node, std::string_view name, TSingleGroup& page,
                    std::initializer_list<std::int32_t> lines, std::int32_t shortLine, std::int32_t postCode);

// Questions 10 to 13: savings, pensions and benefits, life-policy gains,
// other income.
void AddIncomeQuestions(TXmlNode& main, TMainReturnPages& pages, const TBuildXML& builder);
// Questions 14 to 16: pension contributions, other reliefs, gifts to
// charity, allowances.
void AddReliefQuestions(TXmlNode& main, TMainReturnPages& pages);
// Questions 17 to 20: student loan, the tax calculation, repayment, refunds.
void AddPaymentQuestions(TXmlNode& main, TMainReturnPages& pages);
// Questions 21 to 24: personal details, further information, declaration.
void AddPersonalDetails(TXmlNode& main, TMainReturnPages& pages);
