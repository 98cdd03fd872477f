// The second pass runs on the client itself and undoes what it wrote
// (SecondPassTotalDue). Held to the pass on a whole copy of the client
// taken through its file section (calctest::CopyClientThroughSection):
// for the random returns of the recalculation property test and the whole
// returns of returns/, each with and without pension payments carried
// back, every figure and flag word after a recalculation is the same
// either way; and the client after the pass is the client before it,
// field by field and flag by flag, with the same rows, links, change
// sources and masks, still in its file and not marked modified. With steps
// of the test's own: a step's error leaves the pass with the client put
// back, the steps see neither the file nor the spouse, and a pass that
// would add a page copy runs on a working copy instead.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/header/clientinfo.h"
#include "framework/module/fieldflags.h"
#include "module/calc/calculation.h"
#include "module/calc/driver.h"
#include "module/calc/fields/sa100.h"
#include "module/calc/fields/sa150otheradjustments.h"
#include "module/calc/returnforms.h"
#include "module/calc/stepslots.h"
#include "module/calc/steptable.h"
#include "module/calc/taxconstants.h"
#include "module/calc/testing/wholecopy.h"
#include "module/datamodel/groupcollection.h"
#include "module/datamodel/groupkinds.h"
#include "module/ret2003/calculatereturn.h"
#include "module/ret2003/ret2003client.h"
#include "module/ret2003/ret2003file.h"
#include "module/ret2003/testing/moduleserver.h"
#include "testpaths.h"
#include "tools/lib/retcalc/returnentry.h"
#include "tools/tests/retcalc/testing/modulereturns.h"
#include "tools/tests/retcalc/testing/randomreturn.h"

namespace {
namespace inplacepass_test {

using namespace retcalctest;
using namespace fields;

const std::string kCarriedBack = "SA100.R[66] = 1,500.00\n";

Amount TotalDue(const TRet2003Forms& forms) {
  return forms.SA150OtherAdjustments->GetNumber(SA150OtherAdjustments::kTotalTaxClass4NICAnd);
}

// The pass the tests hold the in-place pass to: the steps on a whole copy
// of the client, taken through its client section.
Amount WholeCopyPass(TCalculation& calculation, std::span<const TCalculationStep> steps) {
  auto& client = static_cast<TRet2003Client&>(calculation.Client);
  TWorkingCopy copy = MakeWorkingCopy(client);
  calctest::CopyClientThroughSection(client, *copy.Client);
  TCalculation second{*copy.Client, *copy.Forms, calculation.Constants, true};
  RunSteps(steps, kSecondPassStart, kSecondPassEnd, second);
  return TotalDue(*copy.Forms);
}

// Every recalculation of the scope's life runs the whole-copy pass.
struct WholeCopyPasses {
  WholeCopyPasses() { SetSecondPass(WholeCopyPass); }
  ~WholeCopyPasses() { SetSecondPass({}); }
};

// Each group, row and copy of Group: where it lives, its change source and
// mask, and where the groups it links to live, in link order.
void DescribeGroup(TPrimativeGroup& group, std::ostream& out) {
  out << &group << ' ' << group.ChangeSource() << ' ' << group.GetChangeMask() << " [";
  if (TLinkCollection* links = group.Links()) {
    for (std::int32_t i = 0; i < links->Count(); ++i) out << ' ' << links->Group(i);
  }
  out << " ]\n";
  if (TExpandingGroup* table = AsTable(&group)) {
    for (std::int32_t i = 0; i < table->GetRowCount(); ++i) DescribeGroup(*table->GetRow(i), out);
  } else if (TMultiForm* copies = AsCopies(&group)) {
    for (std::int32_t i = 0; i < copies->GetCopyCount(); ++i) DescribeGroup(*copies->GetCopy(i), out);
  }
}

// Everything of a client a step or a window can see: its client section as
// a return file keeps it (every group, value, flag word, link record,
// attachment and list), every group described, its file and whether that
// is marked modified.
std::string DeepState(TKBClient& client) {
  std::ostringstream state;
  state << calctest::ClientSection(client) << "\nfile " << client.File() << '\n';
  if (auto* file = dynamic_cast<TKBFile*>(client.File())) state << "modified " << file->Modified() << '\n';
  TGroupCollection& groups = client.GetGroups();
  for (std::int32_t i = 0; i < groups.Count(); ++i) DescribeGroup(*groups.Group(i), state);
  return state.str();
}

std::string Figures(IKBFile& file) {
  std::ostringstream figures;
  retcalc::PrintCalculated(file, figures, retcalc::PrintScope::EveryValueAndFlags);
  return figures.str();
}

std::vector<TRet2003Client*> Clients(IKBFile& file) {
  auto& object = static_cast<TRet2003File&>(*file.GetFileObject());
  std::vector<TRet2003Client*> clients;
  for (TKBClient* client : {object.FirstClient(), object.SecondClient()}) {
    if (client != nullptr) clients.push_back(static_cast<TRet2003Client*>(client));
  }
  return clients;
}

const T2003TaxConstants& ConstantsOf(TRet2003Client& client) {
  return client.TaxConstants() != nullptr ? *client.TaxConstants() : ModuleTaxConstants();
}

class InPlaceSecondPass : public ::testing::Test {
 protected:
  // A return entered from calculator lines; a locked one has its data
  // locked in each client's information, so the calculation keeps what its
  // groups hold.
  com::ComPtr<IKBFile> NewFile(const std::string& lines, bool locked = false) {
    com::ComPtr<IKBFile> file = server_.Module()->CreateFile(kWordFalse);
    std::istringstream input(lines);
    retcalc::EnterLines(*file.Get(), input);
    if (locked) {
      file->Recalculate();
      for (TRet2003Client* client : Clients(*file.Get())) client->Information()->Item(ciDataLocked).SetBoolean(true);
    }
    return file;
  }

  struct Return {
    std::string Lines;
    std::string What;
    bool Locked = false;
  };

  // The returns the property is checked on, each with its replay note.
  std::vector<Return> Returns() {
    std::vector<Return> returns;
    const RandomReturnMaker maker = ModuleReturnMaker(*server_.Module().Get());
    for (std::uint32_t seed = kFirstSeed; seed < kFirstSeed + kRandomReturns; ++seed) {
      const std::string lines = maker.Make(seed);
      returns.push_back({lines, ReplayNote(seed, lines)});
      returns.push_back({lines + kCarriedBack, ReplayNote(seed, lines + kCarriedBack)});
    }
    const std::filesystem::path folder = std::filesystem::path(FISCORA_SOURCE_DIR) / "tools/tests/retcalc";
    std::vector<std::filesystem::path> files = {folder / "couple.txt"};
    for (const auto& entry : std::filesystem::directory_iterator(folder / "returns")) {
      if (entry.path().extension() == ".txt") files.push_back(entry.path());
    }
    for (const std::filesystem::path& path : files) {
      std::ifstream in(path);
      const std::string lines((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      returns.push_back({lines, path.filename().string()});
      returns.push_back({lines + kCarriedBack, path.filename().string() + " carried back"});
      returns.push_back({lines + kCarriedBack, path.filename().string() + " carried back, locked", true});
    }
    return returns;
  }

  // Brings Client to where the calculation runs its second pass: the
  // recalculation's start, then the first pass.
  static TCalculation BeforeSecondPass(TRet2003Client& client) {
    client.BeginCalculation();
    TCalculation calculation{client, client.Forms(), ConstantsOf(client), false};
    RunSteps(CalculationSteps(), kStepUpdatePersonalInformation, kFirstPassEnd, calculation);
    return calculation;
  }

  ret2003test::ModuleServer server_;
};

TEST_F(InPlaceSecondPass, EveryFigureIsTheWholeCopysForEveryReturn) {
  int returns = 0;
  for (const auto& [lines, what, locked] : Returns()) {
    com::ComPtr<IKBFile> inPlace = NewFile(lines, locked);
    inPlace->Recalculate();
    com::ComPtr<IKBFile> onCopy;
    {
      WholeCopyPasses oracle;
      onCopy = NewFile(lines, locked);
      onCopy->Recalculate();
    }
    ++returns;
    ASSERT_EQ(Figures(*inPlace.Get()), Figures(*onCopy.Get())) << what;
    const std::vector<TRet2003Client*> a = Clients(*inPlace.Get());
    const std::vector<TRet2003Client*> b = Clients(*onCopy.Get());
    ASSERT_EQ(a.size(), b.size()) << what;
    for (std::size_t i = 0; i < a.size(); ++i) {
      // The client sections (lists, link records, attachments) too.
      ASSERT_TRUE(calctest::ClientSection(*a[i]) == calctest::ClientSection(*b[i])) << what << ": client " << i;
    }
  }
  EXPECT_GT(returns, 2 * kRandomReturns);
}

TEST_F(InPlaceSecondPass, LeavesTheClientAsItWasAndSavesWhatTheWholeCopySaves) {
  int inPlace = 0;
  int fellBack = 0;
  int differentTotals = 0;
  for (const auto& [lines, what, locked] : Returns()) {
    com::ComPtr<IKBFile> file = NewFile(lines, locked);
    file->Recalculate();
    for (TRet2003Client* client : Clients(*file.Get())) {
      TCalculation calculation = BeforeSecondPass(*client);
      const Amount firstTotal = TotalDue(client->Forms());
      const std::string before = DeepState(*client);
      int copies = 0;
      const Amount total = SecondPassTotalDue(calculation, CalculationSteps(), [&] {
        ++copies;
        return MakeWorkingCopy(*client);
      });
      ASSERT_EQ(DeepState(*client), before) << what << ": the pass changed client " << client->GetClientNumber();
      ASSERT_EQ(total, WholeCopyPass(calculation, CalculationSteps())) << what;
      (copies == 0 ? inPlace : fellBack) += 1;
      if (total != firstTotal) ++differentTotals;
      client->EndCalculation();
    }
  }
  std::cout << inPlace << " passes in place, " << fellBack << " on a copy\n";
  // The pass runs in place on most returns, and some of them save tax.
  EXPECT_GT(inPlace, fellBack);
  EXPECT_GT(differentTotals, 0);
}

// Steps of a second pass of the test's own, in the pass's first slot.
struct PassSteps {
  std::vector<TCalculationStep> Steps;
  explicit PassSteps(void (*run)(TCalculation&)) : Steps{{kSecondPassStart, run}} {}
};

// The couple whose taxpayer the steps below run on: pension payments
// carried back and two businesses (rows of the businesses table).
const char* const kCouple =
    "SA100.R[66] = 1,500.00\n"
    "SA103.S[0,0] = \"Joinery\"\n"
    "SA103.R[0,183] = 30,000.00\n"
    "SA103.S[1,0] = \"Market stall\"\n"
    "SA103.R[1,183] = 9,000.00\n"
    "SPOUSE.SAInfo.S[1] = \"Mary\"\n";

TEST_F(InPlaceSecondPass, AStepsErrorLeavesThePassAndTheClientIsPutBack) {
  com::ComPtr<IKBFile> file = NewFile(kCouple);
  file->Recalculate();
  TRet2003Client& client = *Clients(*file.Get()).front();
  TCalculation calculation = BeforeSecondPass(client);
  const std::string before = DeepState(client);
  // Writes a figure, rewrites the businesses table, links two of its rows,
  // then fails.
  const PassSteps failing([](TCalculation& calc) {
    calc.Forms.SA100->SetNumber(SA100::kBox14_8, 1);
    TExpandingGroup& table = *calc.Forms.BusinessesTable;
    table.SetRowCount(0);
    table.GetRow(table.AddRow())->SetText(0, "new");
    table.GetRow(table.AddRow())->LinkGroup(table.GetRow(0));
    throw std::runtime_error("step failed");
  });
  int copies = 0;
  EXPECT_THROW(SecondPassTotalDue(calculation, failing.Steps,
                                  [&] {
                                    ++copies;
                                    return MakeWorkingCopy(client);
                                  }),
               std::runtime_error);
  EXPECT_EQ(copies, 0);
  EXPECT_EQ(DeepState(client), before);
}

TEST_F(InPlaceSecondPass, StepsSeeNoFileNorLinksToTheSpouseAndAPassThatAddsACopyRunsOnAWorkingCopy) {
  com::ComPtr<IKBFile> file = NewFile(kCouple);
  file->Recalculate();
  TRet2003Client& client = *Clients(*file.Get()).front();
  auto* spouse = static_cast<TRet2003Client*>(client.GetSpouseClient());
  ASSERT_NE(spouse, nullptr);
  TCalculation calculation = BeforeSecondPass(client);
  client.Forms().SA100->LinkGroup(spouse->Forms().SA100);
  const std::string before = DeepState(client);
  // Notes what the client looks like from the step, writes a figure, then
  // adds a copy of a page (which the journal does not undo).
  static std::vector<std::string> seen;
  seen.clear();
  const PassSteps addingCopy([](TCalculation& calc) {
    seen.push_back(std::string(calc.Client.File() != nullptr ? "file" : "no file") +
                   (calc.Client.GetSpouseClient() != nullptr ? ", spouse" : ", no spouse") + ", " +
                   std::to_string(calc.Forms.SA100->GetLinkCount()) + " links");
    calc.Forms.SA150OtherAdjustments->SetNumber(SA150OtherAdjustments::kTotalTaxClass4NICAnd, 123 * kAmountScale);
    calc.Forms.SA106WS->AddCopy(kSourceCalculation);
  });
  int copies = 0;
  const Amount total = SecondPassTotalDue(calculation, addingCopy.Steps, [&] {
    ++copies;
    return MakeWorkingCopy(client);
  });
  EXPECT_EQ(copies, 1);
  EXPECT_EQ(total, 123 * kAmountScale);
  EXPECT_EQ(DeepState(client), before);
  EXPECT_EQ(client.Forms().SA100->FindLinkTo(*spouse->Forms().SA100), spouse->Forms().SA100);
  // In place and on the copy alike, the step saw no file, no spouse and no
  // link to the spouse's page.
  EXPECT_EQ(seen, (std::vector<std::string>{"no file, no spouse, 0 links", "no file, no spouse, 0 links"}));
}

}  // namespace inplacepass_test
}  // namespace
