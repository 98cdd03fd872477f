// The second pass takes its working copy from the client's groups in memory
// (CopyClientForSecondPass). For the random returns of the recalculation
// property test, with and without pension payments carried back, that copy
// is the copy the client section of a return file gives (written into
// memory and read back), byte for byte and group by group, before and after
// the second pass's steps run on it; and the relief a recalculation stores
// is what the copy through the file section saves.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "framework/filer.h"
#include "framework/module/fieldflags.h"
#include "framework/stream.h"
#include "module/calc/calculation.h"
#include "module/calc/driver.h"
#include "module/calc/fields/sa100.h"
#include "module/calc/fields/sa150otheradjustments.h"
#include "module/calc/returnforms.h"
#include "module/calc/stepslots.h"
#include "module/calc/steptable.h"
#include "module/calc/taxconstants.h"
#include "module/calc/testing/wholecopy.h"
#include "module/datamodel/attachment.h"
#include "module/datamodel/groupcollection.h"
#include "module/datamodel/multiform.h"
#include "module/datamodel/singlegroup.h"
#include "module/datamodel/tablegroup.h"
#include "module/ret2003/calculatereturn.h"
#include "module/ret2003/ret2003client.h"
#include "module/ret2003/ret2003file.h"
#include "module/ret2003/testing/moduleserver.h"
#include "tools/lib/retcalc/returnentry.h"
#include "tools/tests/retcalc/testing/modulereturns.h"
#include "tools/tests/retcalc/testing/randomreturn.h"

namespace {

using namespace retcalctest;
using namespace fields;

// Box 14.8, pension payments carried back, added to every return for its
// second case.
const std::string kCarriedBack = "SA100.R[66] = 1,500.00\n";

// Everything of a client that a step can see: its client section as a
// return file keeps it (every group, field, flag word, link, attachment and
// list), then each group's change mask.
std::string State(TKBClient& client) {
  std::ostringstream state;
  state << calctest::ClientSection(client);
  TGroupCollection& groups = client.GetGroups();
  for (std::int32_t i = 0; i < groups.Count(); ++i) state << ' ' << groups.Group(i)->GetChangeMask();
  return state.str();
}

// The second pass's steps on a working copy.
void RunSecondPass(TWorkingCopy& copy, const T2003TaxConstants& constants) {
  TCalculation second{*copy.Client, *copy.Forms, constants, true};
  RunSteps(CalculationSteps(), kSecondPassStart, kSecondPassEnd, second);
}

Amount TotalDue(const TRet2003Forms& forms) {
  return forms.SA150OtherAdjustments->GetNumber(SA150OtherAdjustments::kTotalTaxClass4NICAnd);
}

class SecondPassCopy : public ::testing::Test {
 protected:
  // Recalculates the return of Lines, then holds each client's two copies
  // to each other, taken as a recalculation takes them; What names the
  // return in a failure.
  void Check(const std::string& lines, const std::string& what) {
    com::ComPtr<IKBFile> file = server_.Module()->CreateFile(kWordFalse);
    std::istringstream input(lines);
    retcalc::EnterLines(*file.Get(), input);
    file->Recalculate();
    auto& object = static_cast<TRet2003File&>(*file->GetFileObject());
    for (TKBClient* client : {object.FirstClient(), object.SecondClient()}) {
      if (client != nullptr) CheckClient(static_cast<TRet2003Client&>(*client), what);
    }
  }

  // Fills the two copies of Client, each its own way, and holds them to
  // each other and Client to what it was.
  static void TakeCopies(TKBClient& client, TWorkingCopy& inMemory, TWorkingCopy& throughSection,
                         const std::string& what) {
    const std::string before = State(client);
    CopyClientForSecondPass(client, *inMemory.Client);
    calctest::CopyClientThroughSection(client, *throughSection.Client);
    ASSERT_EQ(State(client), before) << what << ": taking the copy changed the client";
    ASSERT_TRUE(State(*inMemory.Client) == State(*throughSection.Client)) << what << ": the copies differ";
  }

  void CheckClient(TRet2003Client& client, const std::string& what) {
    const T2003TaxConstants& constants =
        client.TaxConstants() != nullptr ? *client.TaxConstants() : ModuleTaxConstants();
    // As in a recalculation: overridden figures stand in the copies.
    client.BeginCalculation();
    TWorkingCopy inMemory = MakeWorkingCopy(client);
    TWorkingCopy throughSection = MakeWorkingCopy(client);
    TakeCopies(client, inMemory, throughSection, what);
    if (HasFatalFailure()) return;

    RunSecondPass(inMemory, constants);
    RunSecondPass(throughSection, constants);
    ASSERT_TRUE(State(*inMemory.Client) == State(*throughSection.Client))
        << what << ": the copies differ after the second pass";

    // The box keeps the saving when the return asks for the tax to be
    // calculated and is not locked (a locked return keeps its figure).
    TSingleGroup& sa100 = *client.Forms().SA100;
    if (sa100.SumList({SA100::kBox14_4, SA100::kBox14_8}) <= 0 || sa100.ChangeSource() == kSourceLocked ||
        sa100.GetChoice(SA100::kDoYouWantToCalculateYourChoice) == 0) {
      return;
    }
    ++reliefsShown_;
    EXPECT_EQ(sa100.GetNumber(SA100::kPensionReliefFor200304Reclaimed),
              TotalDue(client.Forms()) - TotalDue(*throughSection.Forms))
        << what;
  }

  ret2003test::ModuleServer server_;
  int reliefsShown_ = 0;
};

TEST_F(SecondPassCopy, IsTheCopyThroughTheFileSectionForRandomReturns) {
  const RandomReturnMaker maker = ModuleReturnMaker(*server_.Module().Get());
  for (std::uint32_t seed = kFirstSeed; seed < kFirstSeed + kRandomReturns; ++seed) {
    const std::string lines = maker.Make(seed);
    Check(lines, ReplayNote(seed, lines));
    Check(lines + kCarriedBack, ReplayNote(seed, lines + kCarriedBack));
    if (HasFailure()) return;  // one replayable return is enough
  }
  // Some returns keep the relief in box 18 and so show it.
  EXPECT_GT(reliefsShown_, 0);
}

// Notes on fields of a page, of a copy and of a table row (the random
// returns have none) travel in both copies alike.
TEST_F(SecondPassCopy, TakesTheNotesOfFieldsAlike) {
  com::ComPtr<IKBFile> file = server_.Module()->CreateFile(kWordFalse);
  std::istringstream input("SA100.R[66] = 1,500.00\nSA103.R[1,10] = 2,000.00\nSA100WSGiftAidTable.R[1,0] = 50.00\n");
  retcalc::EnterLines(*file.Get(), input);
  auto& client = static_cast<TRet2003Client&>(*static_cast<TRet2003File&>(*file->GetFileObject()).FirstClient());
  const TRet2003Forms& f = client.Forms();
  const struct {
    TQReference Field;
    const char* Note;
  } notes[] = {
      {MakeQReference(f.SA100->GroupIndex(), 0, 0, SA100::kBox14_8, kQRefNumber), "paid in May"},
      {MakeQReference(f.SA103->GroupIndex(), 1, 0, 10, kQRefNumber), "second business"},
      {MakeQReference(f.SA100WSGiftAidTable->GroupIndex(), 0, 1, 0, kQRefNumber), "second gift"},
  };
  for (const auto& note : notes) {
    TAttachment* attachment = client.CreateAttachment(note.Field, true);
    ASSERT_NE(attachment, nullptr) << note.Note;
    attachment->Note = note.Note;
  }
  TWorkingCopy inMemory = MakeWorkingCopy(client);
  TWorkingCopy throughSection = MakeWorkingCopy(client);
  TakeCopies(client, inMemory, throughSection, "the notes");
  for (const auto& note : notes) {
    const TAttachment* copied = inMemory.Client->FindAttachment(note.Field);
    ASSERT_NE(copied, nullptr) << note.Note;
    EXPECT_EQ(copied->Note, note.Note);
    EXPECT_NE(copied->Owner, nullptr);
    EXPECT_EQ(copied->Owner->Client(), inMemory.Client.get()) << note.Note;
  }
}

}  // namespace
