#include "module/client/invoicenumber.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string RaiseInvoiceNumber(const std::string& text) {
  std::size_t end = text.size();
  while (end > 0 && !IsDigit(text[end - 1])) --end;
  if (end == 0) return text;
  std::string raised = text;
  std::size_t i = end;
  // Add one from the last digit, carrying through the run.
  while (i > 0 && IsDigit(raised[i - 1])) {
    char& digit = raised[i - 1];
    if (digit != '9') {
      ++digit;
      return raised;
    }
    digit = '0';
    --i;
  }
  raised.insert(i, 1, '1');  // the run was all nines: one digit more
  return raised;
}
