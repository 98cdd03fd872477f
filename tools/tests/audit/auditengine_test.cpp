// The audit as every calculation ends: texts checked as the filing schema
// takes them, entries listed whatever the filing mode but marking fields
// only for the divisions the return is filed in, and a run that only reads.
#include <gtest/gtest.h>

#include <sstream>

#include "framework/auditlist.h"
#include "framework/auditref.h"
#include "framework/module/fieldflags.h"
#include "framework/module/ikbclient.h"
#include "framework/module/isinglegroup.h"
#include "tools/lib/retcalc/returnentry.h"
#include "tools/tests/audit/auditfixture.h"

namespace {

using audittest::AuditCase;
using audittest::AuditKeys;
using audittest::CalculatedReturn;
using audittest::kByInternet;
using audittest::kCleanReturn;

TEST(AuditEngine, TextsAreCheckedAsTheSchemaTakesThem) {
  audittest::ExpectCases({
      {"a 28-character surname with an apostrophe is too long escaped",
       "SAInfo.S[2] = \"O'" + std::string(26, 'b') + "\"\n",
       {"22 0 0 0 SAInfo.S[2]"}},
      {"a hyphenated forename passes", "SAInfo.S[1] = \"Anne-Marie\"\n", {}},
      {"a letter outside the pattern gives bad characters only",
       "SAInfo.S[1] = \"Zo\xC3\xAB" + std::string(30, 'e') + "\"\n",
       {"15 0 0 0 SAInfo.S[1]"}},
      {"an empty optional text raises nothing", "SAInfo.S[45] = \"\"\n", {}},
      {"a missing required text raises only its missing message", "SAInfo.S[2] = \"\"\n", {"20 0 0 0 SAInfo.S[2]"}},
  });
}

// Whether the text field of the list's first field-level entry is marked.
bool FieldEntryMarked(IKBFile& file) {
  IKBClient& client = *file.GetClient();
  const TAuditList& list = *client.GetAuditList();
  for (int i = 0; i < list.Count(); ++i) {
    if (list.Entry(i)->Kind != kAuditFieldEntry) continue;
    const TQReference ref = list.Entry(i)->Ref;
    return (client.GetFieldGroup(ref, false)->GetTextFlags(ref.Field) & ffAudited) != 0;
  }
  ADD_FAILURE() << "no field-level entry";
  return false;
}

TEST(AuditEngine, SchemaEntriesMarkFieldsOnlyForAnInternetReturn) {
  com::ComPtr<IKBFile> file = CalculatedReturn(std::string(kCleanReturn) + "SAInfo.S[2] = \"Sm:th\"\n");
  EXPECT_EQ(AuditKeys(*file.Get()), std::vector<std::string>{"21 0 0 0 SAInfo.S[2]"});
  EXPECT_FALSE(FieldEntryMarked(*file.Get()));

  std::istringstream internet(kByInternet);
  retcalc::EnterLines(*file.Get(), internet);
  file->Recalculate();
  // The full name the calculation writes is checked too on an internet return.
  EXPECT_EQ(AuditKeys(*file.Get()), (std::vector<std::string>{"21 0 0 0 SAInfo.S[2]", "24 0 0 0 -"}));
  EXPECT_TRUE(FieldEntryMarked(*file.Get()));
}

TEST(AuditEngine, ASecondRunGivesTheSameListAndValues) {
  const std::string lines = std::string(kCleanReturn) + kByInternet +
                            "SAInfo.S[0] = \"12345\"\nSAInfo.S[1] = \"john paul george\"\n"
                            "SA100.R[4] = 20.49 !\nSA100.R[5] = 100.00\n";
  com::ComPtr<IKBFile> file = CalculatedReturn(lines);
  std::ostringstream valuesBefore;
  retcalc::PrintCalculated(*file.Get(), valuesBefore);
  const std::vector<std::string> before = AuditKeys(*file.Get());
  ASSERT_GE(before.size(), 3u);

  file->Recalculate();
  std::ostringstream valuesAfter;
  retcalc::PrintCalculated(*file.Get(), valuesAfter);
  EXPECT_EQ(AuditKeys(*file.Get()), before);
  EXPECT_EQ(valuesAfter.str(), valuesBefore.str());
}

}  // namespace
