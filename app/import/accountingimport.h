// The accounting import: line items read through the data link, mapped to
// lines of the return, summed per line and handed to the return file's
// import hook. The set-up dialog, the per-line question and the messages
// are reached through IAccountingImportUi.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "app/import/accountingsession.h"
#include "app/import/scdmapping.h"

class IKBClient;
class IKBFile;

// The choices of the "Conduit Setup" dialog.
struct TImportSetup {
  XbrgDate Start{1, 1, 2002};
  XbrgDate End{31, 12, 2002};
  bool UseFiscalYear = true;
  bool AskEachLine = false;
};

// The answers of the "Import Filter" question for one line.
enum class TLineAnswer { Import, Skip, Cancel };

class IAccountingImportUi : public IDataLinkUi {
 public:
  // The "Conduit Setup" dialog for the accounting file; none when cancelled.
  virtual std::optional<TImportSetup> AskSetup(const std::string& fileName) = 0;
  // The "Import Filter" question: Line is "Line: %d", Target the entry's text.
  virtual TLineAnswer AskLine(const std::string& line, const std::string& target) = 0;
  virtual void Inform(const std::string& text) = 0;
};

// The amounts summed per target line, in ascending order of targets.
using TImportSums = std::map<std::int32_t, double>;

class TAccountingImport {
 public:
  // LinkFolder: where the data-link library lies; MappingFolder: where the
  // mapping file lies (the program folder).
  TAccountingImport(std::string linkFolder, std::string mappingFolder, IAccountingImportUi& ui)
      : linkFolder_(std::move(linkFolder)), mappingFolder_(std::move(mappingFolder)), ui_(ui) {}

  // The whole import into File (its client Client): sessions, set-up,
  // items; the sessions are closed and File recalculates on every way out.
  // True only when some sum reached the return.
  bool Run(IKBFile* file, IKBClient* client);

 private:
  // The mapping file, or an empty mapping with its warning.
  TSCDMapping LoadSCDMapping();
  // The items after the set-up; the number of items whose sums the file took.
  int ImportAccountingData(TAccountingLink& link, IKBFile& file, TImportSetup setup);
  // Sums the items the user lets through; none when the user cancels.
  std::optional<TImportSums> ImportLineItems(const TDataLinkEntries& link, bool askEachLine,
                                             std::map<std::int32_t, int>& itemsPerTarget);

  std::string linkFolder_;
  std::string mappingFolder_;
  IAccountingImportUi& ui_;
};
