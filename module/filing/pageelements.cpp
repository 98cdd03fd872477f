/*
 * Reads fields of one supplementary page and passes them on to the general element writers. Groups
 * are built from the plain amount writer, so both treat zero and negative values alike. Dates are
 * read as numbers, texts as they are stored.
 */
#include "module/filing/pageelements.h"

#include <algorithm>
#include <string>
#include <vector>

#include "framework/xml/xmlnode.h"
#include "module/datamodel/singlegroup.h"
#include "module/filing/filingelements.h"
#include "module/filing/filingvalues.h"

void AddPageAmounts(TXmlNode& node, TSingleGroup& page, std::initializer_list<TPageAmount> amounts) {
  for (const TPageAmount& amount : amounts) {
    AddAmount(node, amount.Name, page.GetNumber(amount.Field), amount.Signed, false);
  }
}

TXmlNode& AddPageAmountGroup(TXmlNode& node, TSingleGroup& page, std::string_view name,
                             std::initializer_list<TPageAmount> amounts) {
  TXmlNode& group = *node.AddChild(name);
  AddPageAmounts(group, page, amounts);
  return group;
}

void AddPageText(TXmlNode& node, TSingleGroup& page, std::string_view name, std::int32_t field) {
  AddText(node, name, page.GetText(field));
}

void AddPageDate(TXmlNode& node, TSingleGroup& page, std::string_view name, std::int32_t field) {
  AddDate(node, name, page.GetNumber(field));
}

void AddAdditionalInformation(TXmlNode& node, std::string_view text, int maxLines) {
  // The split serves only to see whether some line has text, so that blank input leaves no empty
  // element. AddLineText gets the whole text again and must be given the same limits as this test.
  const std::vector<std::string> lines = SplitTextPieces(text, maxLines, kFilingLineWidth);
  if (std::ranges::none_of(lines, [](const std::string& line) { return HasText(line); })) return;
  AddLineText(*node.AddChild("AdditionalInformation"), text, maxLines, kFilingLineWidth);
}
