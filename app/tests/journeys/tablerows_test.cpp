// Rows of a table on the forms, inserted and deleted as a user does: the
// Tasks' "Insert row" and "Add row", Alt+Delete and the pop-up menu's
// "Delete row" on the foreign dividends table; the saved return holds the
// rows in their new order and the total counts only the rows kept.
#include <gtest/gtest.h>

#include "app/tests/journeys/journey.h"
#include "module/calc/fields/sa106foreigndividendstable.h"
#include "module/calc/fields/sa106page1.h"

namespace journeys {
namespace tablerows {
namespace {

namespace Dividends = fields::SA106ForeignDividendsTable;

const TBox kCountry = TextBox(Dividends::kShape, Dividends::kCountryText);
const TBox kAmount = NumberBox(Dividends::kShape, Dividends::kAmountBeforeTax);

TEST_F(Journey, ForeignDividendRowsAreInsertedAndDeleted) {
  StartWindow();
  Run({Menu({"File", "New"}),
       Navigate("Foreign ("),
       TypeInto(InRow(kCountry, 0), "France"),
       TypeInto(InRow(kAmount, 0), "100"),
       TypeInto(InRow(kCountry, 1), "Spain"),
       TypeInto(InRow(kAmount, 1), "200"),
       TypeInto(InRow(kCountry, 2), "Italy"),
       TypeInto(InRow(kAmount, 2), "300"),
       ClickBox(InRow(kCountry, 0)),
       ClickTask("Insert row"),
       ShowsInBox(InRow(kCountry, 1), "France"),
       TypeInto(InRow(kCountry, 0), "Germany"),
       ClickBox(InRow(kCountry, 2)),
       Press(Qt::Key_Delete, Qt::AltModifier),
       ShowsInBox(InRow(kCountry, 2), "Italy"),
       ClickBox(InRow(kCountry, 2)),
       RightClickEditedBox(),
       ChooseFromPopUp("Delete row"),
       ShowsInBox(InRow(kCountry, 1), "France"),
       ClickTask("Add row"),
       Type("Portugal"),
       Press(Qt::Key_Tab),
       SaveAs("Dividends.S03")});
  ExpectStored("Dividends.S03", {{InRow(kCountry, 0), "Germany"},
                                 {InRow(kCountry, 1), "France"},
                                 {InRow(kAmount, 1), "100.00"},
                                 {InRow(kCountry, 2), "Portugal"},
                                 {InRow(kCountry, 3), "<no group>"},
                                 {NumberBox(fields::SA106Page1::kShape, fields::SA106Page1::kBox6_2), "100.00"}});
}

}  // namespace
}  // namespace tablerows
}  // namespace journeys
