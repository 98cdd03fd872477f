// What a print run prints through and reports to: the page printers of its
// items, its window, and the PDF printer with its file name prompt.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/lib/printer/pdfname.h"
#include "app/print/run/formprintinfo.h"
#include "app/print/run/printlist.h"
#include "framework/moduledef/printers.h"

class IKBClient;
class IKBFormSet;
class TFormInformationAbstract;
class TKBPrinter;

// What an item's page printer is given.
struct TItemRequest {
  TKBPrinter* Printer = nullptr;
  const TPrintItem* Item = nullptr;          // the working copy, its masks merged
  TFormInformationAbstract* Info = nullptr;  // null without a definition
  TFormPrintInfo Form;
  std::int32_t RSIPage = -1;   // 0 or more: a schedule page
  std::int32_t Language = -1;  // -1 primary, -2 second language
  std::uint16_t LanguageID = 0;
  TKBPrinterInformation Options;  // the category's page options
  bool FourPerPage = false;
  std::int32_t PagesBefore = 0;
  std::int32_t SetTotalPages = 0;
  IKBClient* Client = nullptr;
  IKBFormSet* FormSet = nullptr;
};

// One item's pages as its printer laid them out.
class TItemPages {
 public:
  virtual ~TItemPages() = default;
  virtual std::int32_t PageCount() = 0;
  virtual void PrintPage(std::int32_t page, int position, const std::string& watermark) = 0;
};

// The page printers of a run: form pages, schedule pages and attachments.
class TItemPrinters {
 public:
  virtual ~TItemPrinters() = default;
  virtual void ClearClient() = 0;
  // The value the IR-mark boxes of the print set's pages show.
  virtual void SetCurrencyValue(std::int64_t value) = 0;
  // Lays the item's pages out; null when its kind prints nothing.
  virtual std::unique_ptr<TItemPages> Prepare(const TItemRequest& request) = 0;
};

// The run's window: progress texts and the events handled between pages.
class TPrintRunView {
 public:
  virtual ~TPrintRunView() = default;
  // A return begins: no form or printer of it is named yet.
  virtual void ShowReturn(const std::string& clientName, const std::string& fileName) = 0;
  virtual void ShowForm(const std::string& formName) = 0;
  virtual void ShowPrinter(const std::string& printerName) = 0;
  virtual void SetReturnState(std::int32_t index, const std::string& state) = 0;
  virtual void ProcessEvents() = 0;
};

// The PDF printer of the printer list and the prompt for its file name.
class TPdfOutput : public TPdfNamePrompt {
 public:
  // The PDF printer's index in the printer list; -1 when there is none.
  virtual int PrinterIndex() = 0;
  virtual void SetDefaultFileName(const std::string& name) = 0;
  // The return's first document starts a new file; a later one of the same
  // return continues it.
  virtual void StartNewFile() = 0;
  virtual void ContinueFile() = 0;
  virtual void SetResolution(int dpi) = 0;
  // Completes the run's file; false when it was not written.
  virtual bool FinishFile() = 0;
};

// Return states shown in the run's list of returns.
inline constexpr char kStatePrinting[] = "Printing...";
inline constexpr char kStateCompleted[] = "Completed";
inline constexpr char kStateAborted[] = "Aborted";
inline constexpr char kStateNoAction[] = "No action";
