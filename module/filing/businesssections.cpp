/*
 * Shared element writers for the business sections, turning page choices and numbers into child
 * elements of the given node. Only the Class 4 writer keeps state between calls, through the
 * builder's flag.
 */
#include "module/filing/businesssections.h"

#include <algorithm>
#include <string>
#include <vector>

#include "framework/xml/xmlnode.h"
#include "module/datamodel/singlegroup.h"
#include "module/filing/buildxml.h"
#include "module/filing/filingelements.h"
#include "module/filing/filingvalues.h"

void AddPageFlag(TXmlNode& node, TSingleGroup& page, std::string_view name, std::int32_t choice, std::uint8_t value) {
  AddYesNo(node, name, page.GetChoice(choice) == value);
}

void AddClass4NIC(TBuildXML& builder, TXmlNode& node, TSingleGroup& page, const TClass4Fields& fields) {
  const bool exception = page.GetChoice(fields.Exception) == 1;
  const Amount contributions = page.GetNumber(fields.Contributions);
  // A page with no exception and contributions of zero or less writes nothing and leaves the flag
  // clear, so a later page can still supply the block.
  if (builder.Class4NICWritten || !(contributions > 0 || exception)) return;
  TXmlNode& block = *node.AddChild("Class4NIC");
  AddYesNo(block, "ExceptionOrDefermentApplies", exception);
  AddAmount(block, "AdjToProfitChargeableToNIC", page.GetNumber(fields.Adjustment), false, false);
  // An exception suppresses the amount due, even a positive one.
  if (!exception) AddAmount(block, "Class4NICdue", contributions, false, true);
  builder.Class4NICWritten = true;
}

void AddAmountWithExtra(TXmlNode& node, TSingleGroup& page, std::string_view name, std::int32_t field,
                        std::int32_t extra) {
  const Amount more = page.GetNumber(extra);
  // Only a positive extra counts: 100 with 20 gives 120, but 100 with -20 stays 100.
  AddAmount(node, name, page.GetNumber(field) + (more > 0 ? more : 0), false, false);
}
