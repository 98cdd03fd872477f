// The guide asks what the calculation reads: each which-pages answer in a
// field of the guide's own, each account, pension and payment as a row of
// its working sheet. A user who walks the whole guide as it asks leaves no
// figure typed over the calculation: the audit lists no override, the saved
// return holds no override mark, and the tax is the tax of the same figures
// typed on the forms.
#include <gtest/gtest.h>

#include <QProcess>
#include <QString>
#include <QStringList>
#include <string>

#include "app/shell/qt/program/mainwindow.h"
#include "app/tests/journeys/journey.h"
#include "framework/auditlist.h"
#include "framework/auditref.h"
#include "framework/module/ikbclient.h"
#include "framework/module/ikbfile.h"
#include "module/calc/fields/sa100.h"
#include "module/calc/fields/sa100wsgiftaidtable.h"
#include "module/calc/fields/sa100wsnottaxedbankinteresttable.h"
#include "module/calc/fields/sa100wspensionstable.h"
#include "module/calc/fields/sa101.h"
#include "module/calc/fields/sasummary.h"
#include "retcalcpath.h"

namespace journeys {
namespace {

namespace SA100 = fields::SA100;
namespace SA101 = fields::SA101;
namespace SASummary = fields::SASummary;
namespace Untaxed = fields::SA100WSNotTaxedBankInterestTable;
namespace Pensions = fields::SA100WSPensionsTable;
namespace GiftAid = fields::SA100WSGiftAidTable;

// The guide's own answer Yes to one of the return's questions.
Steps GuideAnswersYes(std::int32_t guideAnswer) {
  const TBox box = ChoiceBox(SA100::kShape, guideAnswer);
  return {GuideTo(box), TypeIntoGuide(box, "Y")};
}

Steps TypeInGuide(const TBox& box, const QString& text) { return {GuideTo(box), TypeIntoGuide(box, text)}; }

TStep NoOverrideInTheAudit() {
  return Check("the audit lists no override", [](Journey& journey) {
    IKBClient* client = journey.Window().File()->GetClient();
    ASSERT_NE(client, nullptr);
    const TAuditList& messages = *client->GetAuditList();
    for (std::int32_t i = 0; i < messages.Count(); ++i)
      EXPECT_NE(messages.Entry(i)->Category, acOverride)
          << "form " << messages.Entry(i)->FormNo << " message " << messages.Entry(i)->MessageNo;
  });
}

// Every field of the saved return that carries the override mark, as the
// calculator lists them ("... !").
std::string OverriddenFields(const std::filesystem::path& saved) {
  QProcess retcalc;
  retcalc.start(QString::fromStdString(RETCALC_PATH),
                {QStringLiteral("--values"), QStringLiteral("--open"), QString::fromStdString(saved.string()),
                 QStringLiteral("/dev/null")});
  if (!retcalc.waitForFinished(30000) || retcalc.exitCode() != 0) return "<retcalc failed>";
  std::string overridden;
  for (const QString& line : QString::fromUtf8(retcalc.readAllStandardOutput()).split(QLatin1Char('\n')))
    if (line.endsWith(QLatin1String(" !"))) overridden += line.toStdString() + "\n";
  return overridden;
}

TEST_F(Journey, WalkingTheGuideLeavesNoOverride) {
  // The working sheet keeps a blank row after the last: Next from the first
  // account's step walks to it.
  const TBox secondAccount =
      InRow(TextBox(fields::SA100WSNotTaxedBankInterestTable::kShape, Untaxed::kBankBuildingSocietyOrAccountText), 1);
  const TBox secondInterest =
      InRow(NumberBox(fields::SA100WSNotTaxedBankInterestTable::kShape, Untaxed::kInterestReceived), 1);
  StartWindow();
  Run(Steps{Menu({"Options", "Guidepost"}), Menu({"File", "New"})} +
      GuideAnswersYes(SA100::kEmploymentTheGuidesAnswerToQuestionChoice) +
      TypeInGuide(TextBox(SA101::kShape, SA101::kBox1_2Text, 1), "Acme Widgets Ltd") +
      TypeInGuide(NumberBox(SA101::kShape, SA101::kBox1_8, 1), "41250") +
      TypeInGuide(NumberBox(SA101::kShape, SA101::kBox1_11, 1), "7412.60") +
      GuideAnswersYes(SA100::kSavingsAndInvestmentsTheGuidesAnswerChoice) +
      TypeInGuide(InFirstRow(TextBox(fields::SA100WSNotTaxedBankInterestTable::kShape,
                                     Untaxed::kBankBuildingSocietyOrAccountText)),
                  "First Bank") +
      TypeInGuide(InFirstRow(NumberBox(fields::SA100WSNotTaxedBankInterestTable::kShape, Untaxed::kInterestReceived)),
                  "300") +
      Steps{GuideNext(), TypeIntoGuide(secondAccount, "Second Bank"), TypeIntoGuide(secondInterest, "200")} +
      GuideAnswersYes(SA100::kPensionsAndBenefitsTheGuidesAnswerChoice) +
      TypeInGuide(InFirstRow(TextBox(fields::SA100WSPensionsTable::kShape, Pensions::kPayerText)),
                  "Acme Pension Fund") +
      TypeInGuide(InFirstRow(NumberBox(fields::SA100WSPensionsTable::kShape, Pensions::kAmountAfterTax)), "4000") +
      TypeInGuide(InFirstRow(NumberBox(fields::SA100WSPensionsTable::kShape, Pensions::kTaxTakenOff)), "1000") +
      GuideAnswersYes(SA100::kGiftsToCharityTheGuidesAnswerChoice) +
      TypeInGuide(InFirstRow(TextBox(fields::SA100WSGiftAidTable::kShape, GiftAid::kCharityText)), "Lifeboats") +
      TypeInGuide(InFirstRow(NumberBox(fields::SA100WSGiftAidTable::kShape, GiftAid::kAmountPaid)), "780") +
      Steps{GuideNext(), NoOverrideInTheAudit(), SaveAs("Guided.S03")});
  EXPECT_EQ(OverriddenFields(HomeFile("Guided.S03")), "");

  // The same figures typed on the forms give the same return.
  MakeReturn("Forms.S03", "guidewalk.txt");
  for (const TBox& box : {NumberBox(SA100::kShape, SA100::kBox10_1), NumberBox(SA100::kShape, SA100::kBox11_10),
                          NumberBox(SA100::kShape, SA100::kBox11_11), NumberBox(SA100::kShape, SA100::kBox15A_1),
                          NumberBox(SASummary::kShape, SASummary::kYourTaxCalculationTotalIncome),
                          NumberBox(SASummary::kShape, SASummary::kTaxDueTaxDueOnIncome)})
    EXPECT_EQ(StoredValue("Guided.S03", box), StoredValue("Forms.S03", box))
        << "group " << box.Group << " field " << box.Field;
  ExpectStored("Guided.S03", {{NumberBox(SA100::kShape, SA100::kBox10_1), "500.00"},
                              {NumberBox(SA100::kShape, SA100::kBox15A_1), "780.00"}});
}

}  // namespace
}  // namespace journeys
