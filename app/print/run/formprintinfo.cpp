// The print properties of a form definition, from its attribute block in
// block order after the not-printable byte.
#include "app/print/run/formprintinfo.h"

#include "framework/datamodel.h"

TFormPrintInfo FormPrintInfo(TFormInformationAbstract& form) {
  TFormPrintInfo info;
  info.Kind = form.GetFormKind();
  info.Flags = form.GetAttribute13();
  info.Orientation = form.GetAttribute20();
  info.PaperSize = form.GetAttribute21();
  info.PaperWidth = form.GetAttribute23();
  info.PaperLength = form.GetAttribute25();
  info.PrinterCategory = form.GetAttribute27();
  info.RSIPrinterCategory = form.GetAttribute29();
  info.RSIPage = form.GetAttribute31();
  return info;
}
