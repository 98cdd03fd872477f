/*
 * Supplies the choices offered by three kinds of field and registers their makers with the form
 * set. The employment and disposal lists go from the framework's client through FormsOf to the
 * return's forms, and come out empty for another module's client. The worksheet list is fixed and
 * needs no client. The employment list works in two steps: GetCandidates collects the page copies,
 * and GetCandidateText later names one of them from the group alone.
 */
#include "module/ret2003/pageplugins.h"

#include <cstdio>
#include <memory>

#include "framework/formset/formset.h"
#include "framework/module/ikbclient.h"
#include "module/calc/returnforms.h"
#include "module/datamodel/groupkinds.h"
#include "module/datamodel/multiform.h"
#include "module/datamodel/singlegroup.h"
#include "module/datamodel/tablegroup.h"
#include "module/ret2003/ret2003client.h"

namespace {

constexpr std::int32_t kEmployerName = 1;  // SA101 text
constexpr std::int32_t kPostName = 0;      // SA101M text
constexpr std::int32_t kFirstWorksheetForm = 78;
constexpr std::int32_t kLastWorksheetForm = 94;
constexpr std::int32_t kDisposalGain = 19;        // SA108MasterTable number
constexpr std::int32_t kDisposalDescription = 0;  // SA108MasterTable text

// The return's forms of the client behind the context; null for another
// module's client.
const TRet2003Forms* FormsOf(IKBClient* client) {
  // The cast of a null pointer is null, so a missing client and a client object of another type
  // take the same way out.
  auto* object = dynamic_cast<TRet2003Client*>(client != nullptr ? client->GetClientObject() : nullptr);
  return object != nullptr ? &object->Forms() : nullptr;
}

// "<name> (<page>#<copy + 1>)", or the fallback in place of an empty name.
std::string CopyText(const std::string& name, const char* fallback, const char* page, std::int16_t copy) {
  // Copies are counted from 0 but shown from 1: copy 0 of SA101 without an employer reads "new
  // employment (SA101#1)".
  char number[16];
  std::snprintf(number, sizeof number, "%d", copy + 1);
  return (name.empty() ? std::string(fallback) : name) + " (" + page + "#" + number + ")";
}

// Compares group indexes, not addresses, so one test covers all the copies of a page.
bool IsCopyOf(const TPrimativeGroup& group, const TMultiSingle* pages) {
  return pages != nullptr && group.GroupIndex() == pages->GroupIndex();
}

std::unique_ptr<TFieldPlugIn> MakeEmploymentList() { return std::make_unique<TEmploymentList>(); }
std::unique_ptr<TFieldPlugIn> MakeSA100Worksheets() { return std::make_unique<TSA100Worksheets>(); }
std::unique_ptr<TFieldPlugIn> MakeCapitalGainsAssetList() { return std::make_unique<TCapitalGainsAssetList>(); }

}  // namespace

std::vector<TPrimativeGroup*> TEmploymentList::GetCandidates(IKBClient* client) {
  std::vector<TPrimativeGroup*> candidates;
  const TRet2003Forms* forms = FormsOf(client);
  if (forms == nullptr) return candidates;
  for (TMultiSingle* pages :
       {forms->SA101, forms->SA101M, forms->SA101MP, forms->SA101WAM, forms->SA101MLA, forms->SA101MSP}) {
    for (std::int32_t copy = 0; copy < pages->GetCopyCount(); ++copy) candidates.push_back(pages->GetCopy(copy));
  }
  return candidates;
}

std::string TEmploymentList::GetCandidateText(TPrimativeGroup& group) {
  auto* client = dynamic_cast<TRet2003Client*>(group.Client());
  auto* page = AsPage(&group);
  if (client == nullptr || page == nullptr) return {};
  const TRet2003Forms* forms = &client->Forms();
  // The page kind is settled before the text is read, because the name stands at a different text
  // number on each page: 1 on SA101, 0 on SA101M.
  if (IsCopyOf(group, forms->SA101)) {
    return CopyText(page->GetText(kEmployerName), "new employment", "SA101", group.CopyNo());
  }
  if (IsCopyOf(group, forms->SA101M)) {
    return CopyText(page->GetText(kPostName), "new post or appointment", "SA101M", group.CopyNo());
  }
  return {};
}

void TSA100Worksheets::GetFormRefs(IKBClient*, std::int32_t, TFieldRefs& refs) {
  // Both ends are included: 94 - 78 + 1 gives the seventeen forms.
  for (std::int32_t form = kFirstWorksheetForm; form <= kLastWorksheetForm; ++form) {
    AddFormRef(refs, MakeFormRef(form, 0, 0));
  }
}

TLineList* TCapitalGainsAssetList::GetChoiceList(IKBClient* client, std::int32_t, std::int16_t key) {
  auto list = std::make_unique<TLineList>(key, true);
  if (const TRet2003Forms* forms = FormsOf(client)) {
    const TExpandingGroup& disposals = *forms->SA108MasterTable;
    for (std::int32_t row = 0; row < disposals.GetRowCount(); ++row) {
      TSingleGroup& disposal = *disposals.GetRow(row);
      // Zero is left out along with losses: of disposals with 250, 0 and -40, just the first is
      // listed.
      if (disposal.GetNumber(kDisposalGain) <= 0) continue;
      const std::string description = disposal.GetText(kDisposalDescription);
      list->Add(description.empty() ? "new disposal" : description);
    }
  }
  // The plug-in keeps the list and the caller gets a bare pointer. The next call replaces the
  // list, so the pointer must not be held beyond it.
  CachedList() = std::move(list);
  return CachedList().get();
}

// Counts disposals without looking at their gains, so true does not promise that GetChoiceList
// returns a line.
bool TCapitalGainsAssetList::HasChoices(IKBClient* client) {
  const TRet2003Forms* forms = FormsOf(client);
  return forms != nullptr && forms->SA108MasterTable->GetRowCount() > 0;
}

void RegisterModulePlugIns(TKBFormSet& formSet) {
  formSet.RegisterPlugIn("TEmploymentList", MakeEmploymentList);
  formSet.RegisterPlugIn("TSA100Worksheets", MakeSA100Worksheets);
  formSet.RegisterPlugIn("TCapitalGainsAssetList", MakeCapitalGainsAssetList);
}
