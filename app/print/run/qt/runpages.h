// The page printers of a print run: form pages through the forms viewer's
// page printer, schedule pages through the schedule page printer, and the
// audit report, memos and addition tapes through the attachment printers,
// all drawing on the run's printer.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "app/print/run/runhost.h"
#include "framework/eval/mask.h"

class THTMLData;
class THTMLPrinter;
class TKBRSIPrinter;
class TPrintRun;
struct TPrintPageSettings;

class TRunPagePrinters : public TItemPrinters {
 public:
  // Stopped: whether the run has been stopped; the page printers test it
  // between the parts of a page.
  explicit TRunPagePrinters(std::function<bool()> stopped);
  ~TRunPagePrinters() override;

  // The view options every form page prints with; review marks follow
  // the item.
  std::uint32_t ViewOptions = 0;
  std::uint8_t FieldCodeOption = 0;
  // Where a form's page comes from; by default the form set's resource of
  // the form's number in the item's language. Null: the form has no page.
  std::function<std::unique_ptr<THTMLData>(IKBFormSet& formSet, std::int32_t form, std::uint16_t languageId)>
      PageSource;

  THTMLPrinter& PagePrinter() { return *pagePrinter_; }

  void ClearClient() override;
  void SetCurrencyValue(std::int64_t value) override;
  std::unique_ptr<TItemPages> Prepare(const TItemRequest& request) override;

 private:
  std::unique_ptr<TItemPages> PrepareFormPage(const TItemRequest& request, const TPrintPageSettings& settings);
  std::unique_ptr<TItemPages> PrepareSchedulePage(const TItemRequest& request, const TPrintPageSettings& settings);
  std::unique_ptr<TItemPages> PrepareAttachment(const TItemRequest& request, const TPrintPageSettings& settings);
  void SetNumberFormat(const TItemRequest& request);

  std::function<bool()> stopped_;
  std::unique_ptr<THTMLPrinter> pagePrinter_;
  std::unique_ptr<TKBRSIPrinter> schedulePrinter_;
  MaskCharMap maskCharMap_{};  // the language set's map, copied
};

// The page printer's headings and footers come from the run.
void ConnectHeaderText(TRunPagePrinters& pages, const TPrintRun& run);

// A category's page options as the page printers take them.
TPrintPageSettings PageSettings(const TKBPrinterInformation& options);
