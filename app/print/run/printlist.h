// A print list: what one return contributes to a print run. The items (a
// form, its copy, the print set it belongs to, how it prints and which pages)
// run print set by print set and, within a set, in the order they were added.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/print/run/formprintrequest.h"
#include "framework/collection.h"

class IKBClient;
class TClientPrintJobAbstract;
class TClientPrintJobListAbstract;
struct TClientPrintJobEntry;
class TPrintJob;

inline constexpr int kPrintSetsPerJob = 6;

// Bits of TPrintItem::Flags.
inline constexpr std::uint8_t kPrintRSIColumn = 1;
inline constexpr std::uint8_t kPrintFrench = 2;
inline constexpr std::uint8_t kPrintReviewMarks = 4;
inline constexpr std::uint8_t kPrintFourPerPage = 8;
inline constexpr std::uint8_t kPrintDuplex = 16;

// TPrintItem::PageRangeKind: the page mask applies.
inline constexpr std::uint8_t kPageRangeMask = 1;

// TPrintList::PageChoice.
enum : std::uint8_t { kAllPages = 0, kOddPages = 1, kEvenPages = 2 };

struct TPrintItem {
  std::int32_t FormNumber = 0;
  std::int16_t Copy = 0;
  std::uint8_t Flags = 0;
  std::uint8_t PageRangeKind = 0;
  std::int32_t PageMask = 0;                // bit n: page n (0-based); 0: all pages
  TClientPrintJobEntry* JobItem = nullptr;  // not owned
  std::uint8_t SetNumber = 0;
  std::int16_t Sequence = 0;
  std::int16_t PrintSet = 0;
};

struct TPrintSetSource {
  TClientPrintJobAbstract* Job = nullptr;
  std::int32_t SetNumber = 0;
};

struct TPrintSetItem {
  std::vector<TPrintSetSource> Sources;
  std::string Caption;  // the sources' job titles joined with "/"
  std::string SetName;  // the set's copy name
  bool IRMark = false;
};

using TPrintSetList = std::vector<TPrintSetItem>;

// Owns its TPrintItem records; ordered by (PrintSet, Sequence) as one
// unsigned 32-bit key.
class TPrintList : public TSortedCollection {
 public:
  TPrintList();
  ~TPrintList() override;

  TPrintItem* Item(std::int32_t index) const { return static_cast<TPrintItem*>(At(index)); }
  // Takes a record made with NewRecord<TPrintItem> and sorts it in; it is
  // disposed of when the insertion fails.
  void Add(TPrintItem* item);

  void FreeItem(void* item) override;
  Key KeyOf(void* item) override;
  int Compare(Key key1, Key key2) override;

  IKBClient* Client = nullptr;
  TClientPrintJobListAbstract* Jobs = nullptr;  // not owned
  std::uint8_t PageChoice = kAllPages;
  std::uint8_t StatusAfter = 0;
  bool TakeSnapShot = false;
  TPrintSetList PrintSets;
};

// Where a list finds a job's definition and the form set's texts.
struct TPrintJobSource {
  std::function<TPrintJob*(const std::string& name)> FindPrintJob;
  std::function<std::string(std::int32_t index)> GetString;
};

// The list of one return from its client's form set. With MergeSets, sets
// of different jobs that share a copy name become one print set; AllSets
// lists every defined set and every form that may print in it.
TPrintList* BuildPrintList(TClientPrintJobListAbstract& jobs, bool mergeSets, bool allSets);
TPrintList* BuildPrintList(TClientPrintJobListAbstract& jobs, const TPrintJobSource& source, bool mergeSets,
                           bool allSets);

// "Standard", or the texts of the flag bits joined with "/".
std::string PrintItemKindText(std::uint8_t flags);

// The list of a one-form run: the request's copies of its form, each with
// its pages; no items when the range is empty.
TPrintList* SingleFormList(IKBClient* client, const TFormPrintRequest& request);
