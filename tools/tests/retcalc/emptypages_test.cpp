// Pages the user has not filled in raise nothing about their figures: a new
// return, and one with every page added (each multi-copy page given its
// first copy) and left empty, recalculated and audited.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "framework/fieldref.h"
#include "framework/module/ikbclient.h"
#include "framework/module/ikbfile.h"
#include "framework/module/ikbformset.h"
#include "framework/moduledef/datastructure.h"
#include "tools/lib/retcalc/auditprint.h"
#include "tools/tests/retcalc/testing/modulereturns.h"

namespace {

using namespace retcalctest;

// The entries of the first client's list, each as its key and text.
std::vector<retcalc::AuditLine> Audit(IKBFile& file) { return retcalc::AuditLines(file, false); }

// A message about a page's figures stands on one of its amounts, or is one
// of those on a pension, foreign or property row's figures.
bool AboutFigures(const retcalc::AuditLine& line) {
  static const std::set<std::int32_t> kRowFigureMessages = {654, 661, 676};
  return line.Field.find(".R[") != std::string::npos || kRowFigureMessages.count(line.Number) != 0;
}

void AddEveryPage(IKBFile& file) {
  IKBClient& client = *file.GetClient();
  TDataStructure& structure = *file.GetFormSet()->GetDataStructure();
  for (std::int32_t g = 0; g < structure.Count(); ++g) {
    if (structure.Item(g)->Attributes.Flags & kGroupHasCopies) client.EnsureFormCopyByIndex(g, 0);
    client.SetFormIncludedByField(MakeQReference(static_cast<std::int16_t>(g), 0, 0, 0, kQRefNumber), true);
  }
}

TEST(EmptyPages, NeitherANewReturnNorEveryPageAddedAndLeftEmptyRaisesAMessageOnFigures) {
  com::ComPtr<IKBFile> untouched = NewReturn("");
  untouched->Recalculate();
  for (const retcalc::AuditLine& line : Audit(*untouched.Get())) EXPECT_FALSE(AboutFigures(line)) << line.Key();

  // The empty pages may ask for their details (a name, a reference, an
  // address, the period's dates), never about a figure.
  com::ComPtr<IKBFile> added = NewReturn("");
  AddEveryPage(*added.Get());
  added->Recalculate();
  const std::vector<retcalc::AuditLine> lines = Audit(*added.Get());
  EXPECT_GT(lines.size(), 10u);  // the pages are there: they ask for their details
  for (const retcalc::AuditLine& line : lines) EXPECT_FALSE(AboutFigures(line)) << line.Key() << " " << line.Text;
}

}  // namespace
