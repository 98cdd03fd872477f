// An answer picked from a box's list, by keys or by mouse, leaves the
// keyboard in the box: the keys typed next go on through the form and never
// become a search that opens a working sheet and stores them there.
#include <gtest/gtest.h>

#include "app/tests/journeys/journey.h"
#include "module/calc/fields/sa100.h"
#include "module/calc/fields/sa100wsdividenddistributiontable.h"
#include "module/calc/fields/sa100wsdividendstable.h"
#include "module/calc/fields/sa100wsgainsannuitiestable.h"
#include "module/calc/fields/sa100wsgainsinsurancetable.h"
#include "module/calc/fields/sa100wsgainslifeinsurancetable.h"
#include "module/calc/fields/sa100wsgiftaidtable.h"
#include "module/calc/fields/sa100wsinterestdistributionstable.h"
#include "module/calc/fields/sa100wsloanstable.h"
#include "module/calc/fields/sa100wsnonqualifyingdistributionstable.h"
#include "module/calc/fields/sa100wsnottaxedbankinteresttable.h"
#include "module/calc/fields/sa100wsotherincometable.h"
#include "module/calc/fields/sa100wsothertaxableincometable.h"
#include "module/calc/fields/sa100wspensionstable.h"
#include "module/calc/fields/sa100wsqualifyingpaymentstable.h"
#include "module/calc/fields/sa100wsrefundstable.h"
#include "module/calc/fields/sa100wssavingsbondstable.h"
#include "module/calc/fields/sa100wsscripdividendstable.h"
#include "module/calc/fields/sa100wstaxedbankinteresttable.h"

namespace journeys {
namespace listpick {
namespace {

namespace SA100 = fields::SA100;

const TBox kEmployment = ChoiceBox(SA100::kShape, SA100::kWereYouAnEmployeeOfficeHolderChoice);
const TBox kShareSchemes = ChoiceBox(SA100::kShape, SA100::kDidYouHaveAnyTaxableIncomeChoice);
const TBox kSelfEmployment = ChoiceBox(SA100::kShape, SA100::kWereYouSelfEmployedOrAChoice);
const TBox kPartnership = ChoiceBox(SA100::kShape, SA100::kWereYouInPartnershipChoice);
const TBox kSavings = ChoiceBox(SA100::kShape, SA100::kDidYouReceiveAnyIncomeFromChoice);

// The tables of the return's working sheets, where typed names and
// descriptions are kept.
const TGroupShape kWorkingSheetTables[] = {
    fields::SA100WSDividendDistributionTable::kShape,
    fields::SA100WSDividendsTable::kShape,
    fields::SA100WSGainsAnnuitiesTable::kShape,
    fields::SA100WSGainsInsuranceTable::kShape,
    fields::SA100WSGainsLifeInsuranceTable::kShape,
    fields::SA100WSGiftAidTable::kShape,
    fields::SA100WSInterestDistributionsTable::kShape,
    fields::SA100WSLoansTable::kShape,
    fields::SA100WSNonQualifyingDistributionsTable::kShape,
    fields::SA100WSNotTaxedBankInterestTable::kShape,
    fields::SA100WSOtherIncomeTable::kShape,
    fields::SA100WSOtherTaxableIncomeTable::kShape,
    fields::SA100WSPensionsTable::kShape,
    fields::SA100WSQualifyingPaymentsTable::kShape,
    fields::SA100WSRefundsTable::kShape,
    fields::SA100WSSavingsBondsTable::kShape,
    fields::SA100WSScripDividendsTable::kShape,
    fields::SA100WSTaxedBankInterestTable::kShape,
};
constexpr std::int16_t kRowsLooked = 3;

void ExpectNoWorkingSheetText(Journey& journey, const std::string& name) {
  for (const TGroupShape& table : kWorkingSheetTables)
    for (std::int16_t row = 0; row < kRowsLooked; ++row)
      for (std::int32_t field = 0; field < table.Texts; ++field) {
        TBox box = TextBox(table, field, 0);
        box.Row = row;
        const std::string stored = journey.StoredValue(name, box);
        EXPECT_TRUE(stored.empty() || stored == "<no group>")
            << "working sheet " << table.Index << " row " << row << " text " << field << " holds \"" << stored << "\"";
      }
}

// Picked by keys: the list opened with Alt+Down, an item chosen with Down
// and taken with Return. The next keys answer the next questions.
TEST_F(Journey, AnAnswerPickedByKeysLeavesTheKeyboardInTheBox) {
  StartWindow();
  Run({Menu({"File", "New"}), Navigate("Tax return (SA100)"), ClickBox(kEmployment),
       Press(Qt::Key_Down, Qt::AltModifier), Press(Qt::Key_Down), Press(Qt::Key_Return), KeyboardInTheBox(),
       EditorShows("Yes"), Press(Qt::Key_Tab), Type("y"), Press(Qt::Key_Tab), Type("n"), Press(Qt::Key_Tab),
       SaveAs("PickedByKeys.S03")});
  ExpectStored("PickedByKeys.S03", {{kEmployment, "2"}, {kShareSchemes, "2"}, {kSelfEmployment, "1"}});
  EXPECT_NE(StoredValue("PickedByKeys.S03", kSavings), "2") << "question 10 answered Yes";
  ExpectNoWorkingSheetText(*this, "PickedByKeys.S03");
}

// Picked with the mouse from the list the box's button opens.
TEST_F(Journey, AnAnswerPickedWithTheMouseLeavesTheKeyboardInTheBox) {
  StartWindow();
  Run({Menu({"File", "New"}), Navigate("Tax return (SA100)"), ClickBox(kShareSchemes), ChooseFromList("No"),
       KeyboardInTheBox(), Press(Qt::Key_Tab), Type("y"), Press(Qt::Key_Tab), Type("y"), Press(Qt::Key_Tab),
       SaveAs("PickedByMouse.S03")});
  ExpectStored("PickedByMouse.S03", {{kShareSchemes, "1"}, {kSelfEmployment, "2"}, {kPartnership, "2"}});
  EXPECT_NE(StoredValue("PickedByMouse.S03", kSavings), "2") << "question 10 answered Yes";
  ExpectNoWorkingSheetText(*this, "PickedByMouse.S03");
}

}  // namespace
}  // namespace listpick
}  // namespace journeys
