// What the response display does with its page besides showing it: print
// it through the program's printer wrapper and put it on the clipboard.
#pragma once

#include <QString>
#include <string>

class QTextBrowser;
class QTextDocument;
class TKBPrinter;

// The page's margin on paper, each side.
inline constexpr double kResponsePrintMarginCm = 2.0;
// The pages of the response that Print Response prints.
inline constexpr int kFirstResponsePage = 1;
inline constexpr int kLastResponsePage = 9999;  // own fact: the dialog's own page limit

// Lays Document out on Printer's page and prints pages First to Last
// (1-based, clipped to the pages there are) as one document titled Title.
// A failure aborts the document and raises the printer's exception.
void PrintTextDocument(TKBPrinter& printer, const QTextDocument& document, const QString& title, int first, int last);

// Copies the page Html shown in Browser to the clipboard: as HTML, and as
// text with each table row on its own line and its cells separated by tabs.
// The browser's selection is left as it was.
void CopyWholePage(const QTextBrowser& browser, const std::string& html);
