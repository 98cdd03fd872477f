// A program that links Qt's printing support: the start-time libraries
// check must name it.
#include <QPrinterInfo>

int main() { return static_cast<int>(QPrinterInfo::availablePrinterNames().size() > 1000); }
