// The printing the print feature offers the other features through the
// host (IFeatureHost::Offer): the finish commands print the return, a form
// and the audit form through it, and record what each run printed. Without
// it their print commands stay disabled.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class IKBClient;
struct TPrintedReturn;

// One form to print, as PrintSingleForm takes it.
struct TSingleFormJob {
  std::int32_t FormNumber = 0;
  std::int16_t Copy = 0;
  std::uint8_t ViewFlags = 0;
  std::int16_t PrinterIndex = -1;
  std::int16_t PageFrom = 0, PageTo = 0;
  std::int16_t Copies = 1;
  std::uint8_t FieldCodeOption = 0;
};

// What "Print One Form" chose: the pages and the copies.
struct TFormPrintAnswer {
  std::int16_t PageFrom = 0, PageTo = 0;
  std::int16_t Copies = 1;
};

class IReturnPrinting {
 public:
  virtual ~IReturnPrinting() = default;
  // The pre-file warning over the family of Client: False when the user stops.
  virtual bool CheckAuditBeforeOutput(IKBClient& client) = 0;
  // The return recalculated, then the print selection of the family of
  // Client and the print run; True when a run printed.
  virtual bool PrintReturns(IKBClient& client) = 0;
  // "Print One Form" over the program's printer; nullopt when cancelled.
  virtual std::optional<TFormPrintAnswer> AskFormPrint() = 0;
  virtual void PrintSingleForm(IKBClient& client, const TSingleFormJob& job) = 0;
  // Called once each print run is over with the returns it printed whole
  // (the run itself writes nothing into them); empty: nothing is recorded.
  virtual void RecordRunsWith(std::function<void(const std::vector<TPrintedReturn>&)> record) = 0;
};
