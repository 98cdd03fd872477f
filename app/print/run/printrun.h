// A print run: the print lists of one or more returns printed per printer
// category through the program's printer, one document per printer and
// return, with the IR mark on its sets, blank pages for duplex and the
// even-pages choice, booklets and four pages a sheet. The run only reads
// the returns: it lists the ones that printed whole, and the caller records
// their history, status and snapshot once the run is over.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/print/run/pagerules.h"
#include "app/print/run/printlist.h"
#include "app/print/run/runhost.h"

class IKBClient;
class IKBFormSet;
class TKBPrinter;
struct TKBPrinterInformation;

// A return that printed whole, and what its print list asks to be recorded.
struct TPrintedReturn {
  IKBClient* Client = nullptr;
  // The status the return takes after printing; 0 keeps its status.
  std::uint8_t StatusAfter = 0;
  bool TakeSnapShot = false;
};

class TPrintRun {
 public:
  TPrintRun(TKBPrinter& printer, TItemPrinters& pages, TPrintRunView& view, TPdfOutput* pdf);

  // Set by the caller before the run.
  int PrinterIndex = -1;  // 0 or more: every form on that printer
  // Loads a form set's user settings (its printer categories) when the
  // form set has not loaded them yet.
  std::function<void(IKBFormSet&)> LoadSettings;

  // Prints the lists in order. However it ends, an open document is ended
  // (aborted when the run was stopped) and a temporary PDF file deleted; an
  // exception then passes on.
  void Run(const std::vector<std::unique_ptr<TPrintList>>& lists);
  // Stops the run at the next page or item.
  void Abort();

  bool Aborted() const { return aborted_; }
  bool Stopped() const { return stopped_; }
  bool Running() const { return running_; }
  // Sheets started since the run began, blank ones included.
  std::int32_t SheetsPrinted() const { return sheetsPrinted_; }
  // The message of the last form the client refused to print.
  const std::string& BlockedFormMessage() const { return blockedFormMessage_; }
  // The returns of the last run that printed whole, in run order.
  const std::vector<TPrintedReturn>& Printed() const { return printedReturns_; }

  // A page's heading (kind 1: the print set's name and the client's
  // heading, dated when the form set's print options say so) or footer
  // (kind 2), empty for other kinds; nullopt while no return is being
  // printed.
  std::optional<std::string> HeaderText(std::int32_t pageIndex, std::int32_t kind, std::uint16_t languageId,
                                        std::int32_t headingArgument, std::int32_t pageCount) const;

 private:
  struct TItemSetup;
  class TPrinterSink;

  void PrintClientFile(std::int32_t index, TPrintList& list);
  void StartGroup(const TPrintList& list, std::int32_t index);
  void EndGroup(const TPrintList& list);
  std::int32_t PrintItem(const TPrintItem& item, bool countOnly);
  TItemSetup SetUpItem(const TPrintItem& item, const TFormPrintInfo& form, bool hasInfo) const;
  void SelectPrinter(const TItemSetup& setup, const TPrintItem& item, bool countOnly);
  void SelectFixedPrinter(const TItemSetup& setup, const TPrintItem& item, bool countOnly);
  void SelectCategoryPrinter(const TItemSetup& setup, const TPrintItem& item, bool countOnly);
  void ApplyPageSetup(const TItemSetup& setup, bool withDeviceMode);
  void StartDocument(const TItemSetup& setup, int printerIndex, bool withDeviceMode, bool countOnly);
  void SelectDocumentPrinter(const TKBPrinterInformation* category, int printerIndex);
  bool PromptPDFFileName(int printerIndex);
  void PrintPages(const TItemSetup& setup, const TPrintItem& item, TItemPages& pages, const std::string& watermark,
                  bool formPages);
  void PrepareDuplex(const TItemSetup& setup);
  const TKBPrinterInformation* Category(std::int32_t category) const;
  void EndOpenPage();
  void ResetQuarter(const TPrintItem& item);
  void BlankPage();
  void NewSheet();
  void EndDocument(bool abort);
  void FinishPdfFile();
  void Finish();

  TKBPrinter& printer_;
  TItemPrinters& pages_;
  TPrintRunView& view_;
  TPdfOutput* pdf_;

  bool running_ = false;
  bool aborted_ = false;  // the user's abort or a cancelled PDF prompt
  bool stopped_ = false;  // the page printers' abort flag
  std::string blockedFormMessage_;
  std::vector<TPrintedReturn> printedReturns_;
  std::string tempPdfFile_;

  TPrintList* currentList_ = nullptr;
  IKBClient* client_ = nullptr;
  IKBFormSet* formSet_ = nullptr;
  std::int32_t currentPrintSet_ = -1;
  std::int32_t documentCategory_ = -1;
  int currentPrinterIndex_ = -1;
  bool printed_ = false;
  bool pageOpen_ = false;
  std::int32_t sheetsPrinted_ = 0;
  std::string pdfFileName_;
  IKBClient* pdfClient_ = nullptr;
  bool pdfUsed_ = false;  // this return wrote into the run's PDF file
  bool toPdf_ = false;
  std::int32_t setTotalPages_ = 0;
  std::int32_t pagesBefore_ = 0;
  TPageWalk walk_;
};
