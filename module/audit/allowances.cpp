/*
 * Checks the allowances boxes 16.1 to 16.33 of the SA100 group against each other, the return year
 * and the dates, gender and marital status held in SAInfo. AuditAllowances turns the year's dates
 * into amounts once and passes them to the checks that need them; apart from that each check reads
 * the run for itself and adds its messages there. An empty date or choice reads as 0, and the
 * tests rely on that. Where a check is a chain of else branches, only the first finding of the
 * chain is reported.
 */
#include "module/audit/allowances.h"

#include "module/audit/auditarithmetic.h"
#include "module/audit/auditgroups.h"
#include "module/audit/auditmessages.h"
#include "module/audit/auditrun.h"
#include "module/audit/textcheck.h"
#include "module/calc/fields/sa100.h"
#include "module/calc/fields/sainfo.h"
#include "module/calc/taxconstants.h"
#include "module/calc/textchecks.h"

namespace {
namespace audit_allowances {

using namespace auditgroup;

consteval TFieldHandle Box(std::int32_t index) { return AmountField(SA100, index); }

// Dates are compared as day counts held in amounts, the same form the date boxes and YearDates
// use.
constexpr Amount k6April1935 = DayCount(12880);
constexpr Amount kOneDay = DayCount(1);

constexpr TFieldHandle kBlindRegistered = Box(fields::SA100::kBox16_1);
constexpr TFieldHandle kLocalAuthority = TextField(SA100, fields::SA100::kBox16_2Text);
constexpr TFieldHandle kWifeName = TextField(SA100, fields::SA100::kBox16_5Text);
constexpr TFieldHandle kHusbandName = TextField(SA100, fields::SA100::kBox16_12Text);
constexpr TFieldHandle kPartnerSurname = TextField(SA100, fields::SA100::kBox16_18Text);
constexpr TFieldHandle kPartnerNINumber = TextField(SA100, fields::SA100::kBox16_19Text);
constexpr TFieldHandle kYourBirth = Box(fields::SA100::kBox16_3);
constexpr TFieldHandle kWifeBirth = Box(fields::SA100::kBox16_4);
constexpr TFieldHandle kMarriedBefore = Box(fields::SA100::kBox16_6);
constexpr TFieldHandle kPreviousWifeBirth = Box(fields::SA100::kBox16_9);
constexpr TFieldHandle kWomanMarried = Box(fields::SA100::kBox16_13);
constexpr TFieldHandle kChildBorn = Box(fields::SA100::kBox16_14);
constexpr TFieldHandle kAgreedShare = Box(fields::SA100::kBox16_17);
constexpr TFieldHandle kSeparatedShare = Box(fields::SA100::kBox16_26);
constexpr TFieldHandle kSurplusBlind = Box(fields::SA100::kBox16_31);
constexpr TFieldHandle kSurplusMarried = Box(fields::SA100::kBox16_32);
constexpr TFieldHandle kSurplusCredit = Box(fields::SA100::kBox16_33);
constexpr TFieldHandle kWifeMarkedBefore = ChoiceField(SA100, fields::SA100::kBox16_7Choice);
// Box 16.10 (1, half the allowance to you) or 16.11 (2, all of it).
constexpr TFieldHandle kWomanShare = ChoiceField(SA100, fields::SA100::kBox16_10Choice);
constexpr TFieldHandle kOwnChild = ChoiceField(SA100, fields::SA100::kBox16_15Choice);
constexpr TFieldHandle kChildLivesWithYou = ChoiceField(SA100, fields::SA100::kBox16_16Choice);
// Box 16.20 (1, you have the higher income) or 16.21 (2, your partner).
constexpr TFieldHandle kHigherIncome = ChoiceField(SA100, fields::SA100::kBox16_20Choice);
// Box 16.22 (1) to 16.25 (4): how the credit is claimed.
constexpr TFieldHandle kClaim = ChoiceField(SA100, fields::SA100::kBox16_23Choice);
constexpr TFieldHandle kTransferToSpouse = ChoiceField(SA100, fields::SA100::kBox16_27Choice);
constexpr TFieldHandle kSurplusFromSpouse = ChoiceField(SA100, fields::SA100::kBox16_28Choice);
constexpr TFieldHandle kSurplusCreditFromSpouse = ChoiceField(SA100, fields::SA100::kBox16_29Choice);

constexpr TFieldHandle kSpouseBirthDate = AmountField(SAInfo, fields::SAInfo::kYourSpousesDateOfBirth);
constexpr TFieldHandle kMarriageDate = AmountField(SAInfo, fields::SAInfo::kDateOfMarriageIfAfter5);
constexpr TFieldHandle kBirthDate = AmountField(SAInfo, fields::SAInfo::kDateOfBirth);
constexpr TFieldHandle kStatusAtStart = ChoiceField(SAInfo, fields::SAInfo::kMaritalStatusOn6April2002Choice);
constexpr TFieldHandle kStatusAtEnd = ChoiceField(SAInfo, fields::SAInfo::kMaritalStatusOn5April2003Choice);
constexpr TFieldHandle kGender = ChoiceField(SAInfo, fields::SAInfo::kGenderChoice);

using fields::SAInfo::CodesOfGenderChoice::kFemale;
constexpr std::uint8_t kClaimHigherRate = 1;
constexpr std::uint8_t kClaimAll = 2;
constexpr std::uint8_t kClaimSeparately = 3;
constexpr std::uint8_t kClaimByLowerEarner = 4;
constexpr std::uint8_t kPartnerHigher = 2;

// The return year's dates as the return holds them.
struct TYearDates {
  Amount Start;  // 6 April 2002
  Amount End;    // 5 April 2003
};

TYearDates YearDates(const TAuditRun& run) {
  return {DateAmount(run.Constants().PeriodStart), DateAmount(run.Constants().PeriodEnd)};
}

bool Empty(const TAuditRun& run, const TFieldHandle& field) { return IsEmptyText(run.text(field)); }

// The lower bound keeps an empty date, 0, from passing as a very early birth. A birth on 6 April
// 1935 itself does not count.
bool BornBefore1935(Amount born) { return born > 0 && born < k6April1935; }

// Boxes 16.1 and 16.2.
void CheckBlindPersons(const TAuditRun& run, const TYearDates& year) {
  const Amount registered = run.amount(kBlindRegistered);
  // The year's last day is reported as well: 5 April 2003 raises the message and 4 April 2003 does
  // not.
  if (registered > 0 && registered >= year.End) run.AddFieldAuditMessage(adMainBlindPersonsAllowance, kBlindRegistered);
  CheckTextField(run, kLocalAuthority, kNamePattern, registered > 0,
                 {adMainBlindpersonsallowanceLocalAuthorityInvalid, adMainBlindpersonsallowanceLocalAuthorityToLongEC,
                  adMainBlindpersonsallowanceLocalAuthorityToLong, adMainProvideBlindpersonsallowanceLocalAuthority});
}

// Boxes 16.3 to 16.9, and the date of marriage the allowance needs.
void CheckMarriedMan(const TAuditRun& run) {
  // Either spouse's age is enough, but the message needs all of the rest as well: neither status
  // rules it out and no marriage date is given.
  const bool aged = BornBefore1935(run.amount(kBirthDate)) || BornBefore1935(run.amount(kSpouseBirthDate));
  if (aged && run.choice(kStatusAtStart) != 2 && run.choice(kStatusAtEnd) != 1 && run.amount(kMarriageDate) == 0) {
    run.AddAudit(adMainMCA);
  }
  CheckTextField(run, kWifeName, kNamePattern, run.amount(kMarriedBefore) > 0 || run.choice(kWifeMarkedBefore) != 0,
                 {adMainMarriedcouplesallowancemanwifesnameInvalid, adMainMarriedcouplesallowancemanwifesnameToLongEC,
                  adMainMarriedcouplesallowancemanwifesnameToLong, adMainProvideMarriedcouplesallowancemanwifesname});
  if (!Empty(run, kWifeName) && run.amount(kYourBirth) == 0 && run.amount(kWifeBirth) == 0 &&
      run.amount(kPreviousWifeBirth) == 0) {
    run.AddAudit(adMainDateofbirthofformerspouseifbefore6April1935);
  }
  if (run.choice(kGender) == kFemale && run.amount(kPreviousWifeBirth) > 0) run.AddAudit(adMainDateofbirthGenderFemale);
}

// Boxes 16.10 to 16.13: the allowance a married woman takes.
void CheckMarriedWoman(const TAuditRun& run) {
  const std::uint8_t share = run.choice(kWomanShare);
  const bool wifeNamed = !Empty(run, kWifeName);
  // A wife's name belongs to the married man's boxes, so it clashes with either share a woman can
  // take. The share holds one value, so at most one of the two messages appears.
  if (share == 1 && wifeNamed)
    run.AddFieldAuditMessage(adMainMarriedcouplesallowancewomanhalfallowancetoyou, kWifeName);
  if (share == 2 && wifeNamed)
    run.AddFieldAuditMessage(adMainMarriedcouplesallowancewomanallallowancetoyou1, kWifeName);
  // The sum is no date; it only shows that at least one of the two was given. The message for no
  // date at all tests each box on its own.
  const Amount births = run.amount(kYourBirth) + run.amount(kWifeBirth);
  if (share != 0 && run.amount(kYourBirth) == 0 && run.amount(kWifeBirth) == 0) {
    run.AddAudit(adMainMarriedcouplesallowancewomanallallowancetoyou2);
  }
  if (births > 0 && run.choice(kGender) == kFemale && share == 0) {
    run.AddAudit(adMainMarriedcouplesallowancewomanallallowancetoyou3);
  }
  CheckTextField(run, kHusbandName, kNamePattern, false,
                 {adMainHusbandsfullnameInvalid, adMainHusbandsfullnameToLongEC, adMainHusbandsfullnameToLong});
  // Box 16.12 and box 16.13 each raise their own message on the same field, so with both filled
  // and no share chosen it gets two.
  if (!Empty(run, kHusbandName) && share == 0) run.AddFieldAuditMessage(adMainHusbandsfullname, kWomanShare);
  if (run.amount(kWomanMarried) > 0 && share == 0) {
    run.AddFieldAuditMessage(adMainMarriedcouplesallowancewomandateofmarriage, kWomanShare);
  }
}

// Boxes 16.14 to 16.16: the child.
void CheckChild(const TAuditRun& run, const TYearDates& year) {
  const Amount born = run.amount(kChildBorn);
  // The day after the year's end still passes: the first birth date reported is 7 April 2003.
  if (born > 0 && born > year.End + kOneDay) run.AddFieldAuditMessage(adMainDateofbirthofchild, kChildBorn);
  if (run.choice(kOwnChild) == 1 && born == 0) {
    run.AddFieldAuditMessage(adMainOwnchildorachildlookedafteratyourownexpense, kChildBorn);
  }
  // Without a birth date both ticks raise a message, so two can land on box 16.14. The missing
  // tick in 16.15 is looked at only once the date is there.
  if (run.choice(kChildLivesWithYou) == 1 && born == 0) {
    run.AddFieldAuditMessage(adMainChildliveswithyouthroughouttheyear1, kChildBorn);
  } else if (run.choice(kChildLivesWithYou) == 1 && run.choice(kOwnChild) == 0) {
    run.AddFieldAuditMessage(adMainChildliveswithyouthroughouttheyear2, kOwnChild);
  }
}

// The messages of a share of the credit (box 16.17 or 16.26), one per test
// of the chain.
struct TShareMessages {
  // The callers fill this by position, and all five members are plain numbers, so moving one would
  // mix up the messages without a compile error.
  std::int32_t OverCredit;    // child born before the year, above the credit
  std::int32_t NoChild;       // no date of birth
  std::int32_t NotOwnChild;   // box 16.15 not ticked
  std::int32_t Conflict;      // on box 16.16
  std::int32_t OverBabyRate;  // child born in the year, above the baby rate
};

// The first test of the chain that holds; an empty date of birth counts as
// before the year.
void CheckCreditShare(const TAuditRun& run, const TYearDates& year, const TFieldHandle& share, bool conflict,
                      const TShareMessages& messages) {
  const T2003TaxConstants& constants = run.Constants();
  const Amount amount = run.amount(share);
  const Amount born = run.amount(kChildBorn);
  // An empty date is 0 and so before the year's start. An amount above the credit therefore gets
  // this message even with no child entered; an amount within it goes on to the missing date.
  if (born < year.Start && amount > constants.ChildrensTaxCreditLimit) {
    run.AddFieldAuditMessage(messages.OverCredit, share);
  } else if (born == 0) {
    run.AddFieldAuditMessage(messages.NoChild, share);
  } else if (run.choice(kOwnChild) == 0) {
    run.AddFieldAuditMessage(messages.NotOwnChild, kOwnChild);
  } else if (conflict) {
    run.AddFieldAuditMessage(messages.Conflict, kChildLivesWithYou);
  } else if (born > year.Start - kOneDay && amount > constants.ChildrensTaxCreditBabyLimit) {
    // A date above the start less one day means born on 6 April 2002 or later. Such a child has
    // only the baby limit to keep; one born earlier was measured against the credit in the first
    // test.
    run.AddFieldAuditMessage(messages.OverBabyRate, share);
  }
}

// Boxes 16.18 to 16.20.
void CheckPartner(const TAuditRun& run) {
  CheckTextField(run, kPartnerSurname, kNamePattern, false,
                 {adMainPartnerssurnameInvalid, adMainPartnerssurnameToLongEC, adMainPartnerssurnameToLong});
  const std::string number = run.text(kPartnerNINumber);
  if (!IsEmptyText(number) && !IsValidNINumber(number)) {
    run.AddFieldAuditMessage(adMainPartnersnationalinsurancenumber, kPartnerNINumber);
  }
  const std::uint8_t higher = run.choice(kHigherIncome);
  const bool ownChild = run.choice(kOwnChild) != 0;
  // You having the higher income puts the message on the income choice, the partner having it on
  // box 16.15.
  if (higher == 1 && !ownChild) run.AddFieldAuditMessage(adMainIfyouhavethehigherincome, kHigherIncome);
  if (!Empty(run, kPartnerSurname) && higher == 0) {
    run.AddFieldAuditMessage(adMainIfyourpartnerhasthehigherincome1, kHigherIncome);
  } else if (higher == kPartnerHigher && !ownChild) {
    run.AddFieldAuditMessage(adMainIfyourpartnerhasthehigherincome2, kOwnChild);
  }
}

// A claim box that needs the child: the first message on NoChildField when
// there is no date of birth, else the second on box 16.15 when it is not
// ticked.
void CheckClaimNeedsChild(const TAuditRun& run, std::int32_t noChild, const TFieldHandle& noChildField,
                          std::int32_t notOwnChild) {
  if (run.amount(kChildBorn) == 0) {
    run.AddFieldAuditMessage(noChild, noChildField);
  } else if (run.choice(kOwnChild) == 0) {
    run.AddFieldAuditMessage(notOwnChild, kOwnChild);
  }
}

// Boxes 16.22 to 16.25: how the credit is claimed.
void CheckClaim(const TAuditRun& run) {
  const std::uint8_t claim = run.choice(kClaim);
  const std::uint8_t higher = run.choice(kHigherIncome);
  // This claim asks for the tick in 16.15 alone; a missing birth date is not tested, as it is for
  // the other three.
  if (claim == kClaimHigherRate && run.choice(kOwnChild) == 0) {
    run.AddFieldAuditMessage(adMainifeitherofyouwereliableathigherrate, kOwnChild);
  }
  if (claim == kClaimAll) {
    // These can add up: a claim to all with no birth date and no income choice gets messages 1 and
    // 4.
    CheckClaimNeedsChild(run, adMainClaimingAllEntitlementToCTC1, kChildBorn, adMainClaimingAllEntitlementToCTC2);
    if (higher == kPartnerHigher) run.AddFieldAuditMessage(adMainClaimingAllEntitlementToCTC3, kOwnChild);
    if (higher == 0) run.AddFieldAuditMessage(adMainClaimingAllEntitlementToCTC4, kOwnChild);
  }
  if (claim == kClaimSeparately) {
    CheckClaimNeedsChild(run, adMainBothmakingseparateclaims1, kChildBorn, adMainBothmakingseparateclaims2);
  }
  if (claim == kClaimByLowerEarner) {
    // Here the message for a missing date goes on box 16.15, not on the date as for the other
    // claims.
    CheckClaimNeedsChild(run, adMainElectedforlowerearnertoclaimentitlement1, kOwnChild,
                         adMainElectedforlowerearnertoclaimentitlement2);
  }
  if ((claim == kClaimSeparately || claim == kClaimByLowerEarner) && higher == 0) {
    run.AddFieldAuditMessage(adMainElectedforlowerearnertoclaimentitlement3, kHigherIncome);
  }
}

// Box 16.27 and the surplus blind person's and married couple's allowances
// (boxes 16.31 and 16.32).
void CheckSurplusAllowances(const TAuditRun& run) {
  const T2003TaxConstants& constants = run.Constants();
  const bool transfer = run.choice(kTransferToSpouse) == 1;
  // The first test needs both the local authority and the wife's name empty. With either one
  // given, a transfer is still reported when no share is chosen in 16.10 or 16.11.
  if (transfer && Empty(run, kLocalAuthority) && Empty(run, kWifeName)) {
    run.AddFieldAuditMessage(adMainTickifyouwantyourspousetohaveyourunusedallowances1, kTransferToSpouse);
  } else if (transfer && run.choice(kWomanShare) == 0) {
    run.AddFieldAuditMessage(adMainTickifyouwantyourspousetohaveyourunusedallowances2, kTransferToSpouse);
  }
  const Amount blind = run.amount(kSurplusBlind);
  if (blind != 0) {
    // Being over the limit hides the clash with the transfer tick, so the box gets one message.
    // Negative amounts pass the outer test too.
    if (blind > constants.BlindPersonsAllowance) {
      run.AddFieldAuditMessage(adMainBlindpersonssurplusallowance1, kSurplusBlind);
    } else if (transfer) {
      run.AddFieldAuditMessage(adMainBlindpersonssurplusallowance2, kSurplusBlind);
    }
  }
  const Amount married = run.amount(kSurplusMarried);
  if (married != 0) {
    if (married > constants.MarriedAllowanceAged75) {
      run.AddFieldAuditMessage(adMainMarriedcouplessurplusallowance1, kSurplusMarried);
    } else if (transfer) {
      run.AddFieldAuditMessage(adMainMarriedcouplessurplusallowance2, kSurplusMarried);
    } else if (run.choice(kSurplusFromSpouse) == 1 && (blind < 0 || married < 0)) {
      // Reached only without a transfer and with 16.32 within its limit. Box 16.31 counts here
      // too: a negative amount there puts the message on 16.32, provided 16.32 is not 0.
      run.AddFieldAuditMessage(adMainMarriedcouplessurplusallowance3, kSurplusMarried);
    }
  }
}

// The first of the ten tests of the surplus children's tax credit (box
// 16.33) that holds, or -1. They run whether or not the box holds an
// amount: the shares of boxes 16.17 and 16.26 count towards its limits.
std::int32_t SurplusCreditFinding(const TAuditRun& run, const TYearDates& year) {
  const T2003TaxConstants& constants = run.Constants();
  const Amount surplus = run.amount(kSurplusCredit);
  const Amount agreed = run.amount(kAgreedShare);
  const Amount separated = run.amount(kSeparatedShare);
  const std::uint8_t claim = run.choice(kClaim);
  const Amount born = run.amount(kChildBorn);
  // An empty birth date is 0, so it makes an older child, and the two flags cannot both hold.
  // Apart from the ceiling tested first, the credit and its half bind an older child, and figures
  // based on the baby rate bind one born in the year.
  const bool olderChild = born < year.Start;
  const bool baby = born > year.Start - kOneDay;
  const Amount credit = constants.ChildrensTaxCreditLimit;
  const Amount babyRate = constants.ChildrensTaxCreditBabyLimit;
  if (surplus > babyRate) return adMainCTCSurplusAllowance1;
  if (surplus != 0 && claim == kClaimAll) return adMainCTCSurplusAllowance2;
  if (claim == kClaimSeparately && olderChild && surplus > constants.ChildrensTaxCreditHalf) {
    return adMainCTCSurplusAllowance3;
  }
  // The share alone can break the limit. With made-up figures, a credit of 500, a share of 300 and
  // a surplus of 250 make 550 and are reported; a surplus of 200 makes exactly 500 and passes.
  if (agreed != 0 && olderChild && surplus + agreed > credit) return adMainCTCSurplusAllowance4;
  if (separated != 0 && olderChild && surplus + separated > credit) return adMainCTCSurplusAllowance5;
  // Both sides are taken in whole pounds, and the rate is borrowed from AgeAllowanceTaper, so a
  // change to that constant moves this limit too.
  if (claim == kClaimSeparately && baby && WholePounds(surplus) > WholeAtRate(babyRate, constants.AgeAllowanceTaper)) {
    return adMainCTCSurplusAllowance6;
  }
  if (agreed != 0 && baby && surplus + agreed > babyRate) return adMainCTCSurplusAllowance7;
  if (separated != 0 && baby && surplus + separated > babyRate) return adMainCTCSurplusAllowance8;
  // This lands on the amount; CheckSurplusReceived reports the same lack on the tick itself, so
  // one slip can show at both boxes.
  if (surplus != 0 && run.choice(kSurplusCreditFromSpouse) == 0) return adMainCTCSurplusAllowance9;
  if (run.choice(kHigherIncome) == 1 && claim == kClaimHigherRate && surplus != 0) return adMainCTCSurplusAllowance10;
  // The caller takes any number from 0 up as a message, which keeps -1 free for no finding.
  return -1;
}

// Boxes 16.28 and 16.29: the surplus received from the spouse.
void CheckSurplusReceived(const TAuditRun& run) {
  // One tick, 16.28, covers both the blind person's and the married couple's surplus. Without it
  // each amount other than 0 raises its own message on the tick.
  if (run.choice(kSurplusFromSpouse) == 0) {
    if (run.amount(kSurplusBlind) != 0)
      run.AddFieldAuditMessage(adMainBlindPersonsAllowancePresent, kSurplusFromSpouse);
    if (run.amount(kSurplusMarried) != 0) {
      run.AddFieldAuditMessage(adMainMarriedCouplesAllowancePresent, kSurplusFromSpouse);
    }
  }
  if (run.amount(kSurplusCredit) != 0 && run.choice(kSurplusCreditFromSpouse) == 0) {
    run.AddFieldAuditMessage(adMainSurplusCTCPresent, kSurplusCreditFromSpouse);
  }
}

}  // namespace audit_allowances
}  // namespace

void AuditAllowances(const TAuditRun& run) {
  using namespace audit_allowances;
  const TYearDates year = YearDates(run);
  CheckBlindPersons(run, year);
  CheckMarriedMan(run);
  CheckMarriedWoman(run);
  CheckChild(run, year);
  // Each amount other than 0 is checked, a negative one too, and the tick that the child lives
  // with you is the conflict here.
  if (run.amount(kAgreedShare) != 0) {
    CheckCreditShare(run, year, kAgreedShare, run.choice(kChildLivesWithYou) == 1,
                     {adMainAmountOfAgreedCTCShare1, adMainAmountOfAgreedCTCShare2, adMainAmountOfAgreedCTCShare3,
                      adMainAmountOfAgreedCTCShare4, adMainAmountOfAgreedCTCShare5});
  }
  CheckPartner(run);
  CheckClaim(run);
  // Box 16.26 is checked only when positive. Its conflict is an agreed share in 16.17, yet the
  // message still lands on box 16.16, where CheckCreditShare puts it.
  if (run.amount(kSeparatedShare) > 0) {
    CheckCreditShare(run, year, kSeparatedShare, run.amount(kAgreedShare) != 0,
                     {adMainSeparatedfromstartedtolivewithin1, adMainSeparatedfromstartedtolivewithin2,
                      adMainSeparatedfromstartedtolivewithin3, adMainSeparatedfromstartedtolivewithin4,
                      adMainSeparatedfromstartedtolivewithin5});
  }
  CheckSurplusAllowances(run);
  if (const std::int32_t message = SurplusCreditFinding(run, year); message >= 0) {
    run.AddFieldAuditMessage(message, kSurplusCredit);
  }
  CheckSurplusReceived(run);
}
