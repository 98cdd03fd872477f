// A recalculation with no new input changes nothing: for every whole return
// of returns/ and for returns made at random from a fixed seed, the second
// and the third recalculation leave every field's value and flag word of
// both clients as the first left them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "framework/amount.h"
#include "framework/module/ikbclient.h"
#include "framework/module/ikbfile.h"
#include "testpaths.h"
#include "tools/lib/retcalc/returnentry.h"
#include "tools/tests/retcalc/retcalcrun.h"
#include "tools/tests/retcalc/testing/modulereturns.h"

namespace {

using retcalctest::ReadFile;

using namespace retcalctest;

std::string State(IKBFile& file) {
  std::ostringstream state;
  retcalc::PrintCalculated(file, state, retcalc::PrintScope::EveryValueAndFlags);
  return state.str();
}

// The lines of A that B lacks, a few of them.
std::string LinesOnlyIn(const std::string& a, const std::string& b) {
  std::set<std::string> other;
  std::istringstream bLines(b);
  for (std::string line; std::getline(bLines, line);) other.insert(line);
  std::string only;
  int shown = 0;
  std::istringstream aLines(a);
  for (std::string line; std::getline(aLines, line) && shown < 12;) {
    if (other.count(line) == 0) {
      only += "  " + line + "\n";
      ++shown;
    }
  }
  return only;
}

// Recalculates File three times; the failure names What (the return, or
// the seed with its lines to replay).
void ExpectStableRecalculation(IKBFile& file, const std::string& what) {
  file.Recalculate();
  const std::string first = State(file);
  for (int run = 2; run <= 3; ++run) {
    file.Recalculate();
    const std::string again = State(file);
    if (again == first) continue;
    ADD_FAILURE() << what << ": recalculation " << run << " changed the return\nbefore:\n"
                  << LinesOnlyIn(first, again) << "after:\n"
                  << LinesOnlyIn(again, first);
    return;
  }
}

void ExpectStableRecalculation(const std::string& lines, const std::string& what) {
  ExpectStableRecalculation(*NewReturn(lines).Get(), what);
}

TEST(Recalculation, EveryWholeReturnIsStableWhenRecalculated) {
  const std::filesystem::path returns = std::filesystem::path(FISCORA_SOURCE_DIR) / "tools/tests/retcalc/returns";
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(returns)) {
    if (entry.path().extension() != ".txt") continue;
    ExpectStableRecalculation(ReadFile(entry.path()), entry.path().filename().string());
    ++count;
  }
  EXPECT_GT(count, 0);
}

// A page the user empties is out of use from the next recalculation on,
// not one run later, though its totals still held figures from the last.
TEST(Recalculation, AnEmptiedPropertyPageIsOutOfUseAtOnce) {
  com::ComPtr<IKBFile> file = NewReturn("SA105.R[17] = 1,000.00\n");  // box 5.18
  file->Recalculate();
  ASSERT_EQ(file->GetClient()->Get_Field(u"SAChecklist.B[16]").AsCurrency(), kAmountScale);
  retcalc::EnterLine(*file.Get(), "SA105.R[17] = 0.00");
  file->Recalculate();
  EXPECT_EQ(file->GetClient()->Get_Field(u"SAChecklist.B[16]").AsCurrency(), 0);
  ExpectStableRecalculation(*file.Get(), "the emptied property page");
}

TEST(Recalculation, RandomReturnsAreStableWhenRecalculated) {
  const RandomReturnMaker maker = ModuleReturnMaker();
  for (std::uint32_t seed = kFirstSeed; seed < kFirstSeed + kRandomReturns; ++seed) {
    const std::string lines = maker.Make(seed);
    ExpectStableRecalculation(lines, ReplayNote(seed, lines));
    if (HasFailure()) return;  // one replayable return is enough
  }
}

}  // namespace
