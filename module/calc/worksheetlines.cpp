/*
 * Runs a table of worksheet lines in order, working out each value from stored fields and storing
 * it before the next line is read.
 */
#include "module/calc/worksheetlines.h"

#include "framework/amount.h"
#include "module/calc/calcwriters.h"
#include "module/datamodel/singlegroup.h"

namespace worksheet {

namespace {
namespace calc_worksheetlines {

Amount LineValue(TSingleGroup& g, TSingleGroup& before, const Line& line) {
  switch (line.Kind) {
    case Op::kLess: return g.GetNumber(line.A) - g.GetNumber(line.B);
    case Op::kMin:
    case Op::kSignedMin: return MinCurrency(g.GetNumber(line.A), g.GetNumber(line.B));
    case Op::kSum: return g.GetNumber(line.A) + g.GetNumber(line.B);
    // Only this kind may leave B out; the others read field B whatever its value, so their lines
    // must name it.
    case Op::kBefore: return before.GetNumber(line.A) + (line.B < 0 ? 0 : before.GetNumber(line.B));
  }
  return 0;
}

}  // namespace calc_worksheetlines
}  // namespace

void RunLines(TSingleGroup& g, TSingleGroup& before, std::span<const Line> lines) {
  using namespace calc_worksheetlines;
  for (const Line& line : lines) {
    const Amount value = LineValue(g, before, line);
    // Later lines read this stored value, so a negative difference enters them as 0 unless its
    // line is kSignedMin.
    SetRewrittenNumber(g, line.Field, line.Kind == Op::kSignedMin ? value : NonNegativeCurrency(value));
  }
}

}  // namespace worksheet
