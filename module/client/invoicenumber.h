// Invoice numbers as the host's options keep them: a text whose numeric
// part counts the invoices.
#pragma once

#include <string>

// The text with its numeric part (the last run of digits) raised by one,
// its width kept while it fits: "INV-0099" gives "INV-0100", "99/A" gives
// "100/A". A text without digits is kept as it is.
std::string RaiseInvoiceNumber(const std::string& text);
