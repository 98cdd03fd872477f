// What the response display does with its page besides showing it: print
// it through the program's printer wrapper and put it on the clipboard.
#pragma once

#include <QString>

class QTextBrowser;
class QTextDocument;
class TKBPrinter;

// The page's margin on paper, each side.
inline constexpr double kResponsePrintMarginCm = 2.0;
// The pages of the response that Print Response prints.
inline constexpr int kFirstResponsePage = 1;
inline constexpr int kLastResponsePage = 9999;

// Lays Document out on Printer's page and prints pages First to Last
// (1-based, clipped to the pages there are) as one document titled Title.
// A failure aborts the document and raises the printer's exception.
void PrintTextDocument(TKBPrinter& printer, const QTextDocument& document, const QString& title, int first, int last);

// Copies Browser's whole page (its text and HTML) to the clipboard, leaving
// nothing selected.
void CopyWholePage(QTextBrowser& browser);
