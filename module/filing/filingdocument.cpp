/*
 * Runs the whole build inside one try block, so a standard exception from any step reaches the
 * caller as EInvalidXMLDocument.
 */
#include "module/filing/filingdocument.h"

#include <exception>

#include "framework/module/xmldocumentparameters.h"
#include "framework/stream.h"

std::unique_ptr<TMemoryStream> PrepareFilingDocument(const TFilingSource& source, TXMLDocumentParameters& parameters) {
  try {
    // Set before the builder is constructed, which receives the same parameters.
    parameters.UTR = TaxReference(source.Forms);
    TBuildXML builder(source, parameters);
    return builder.Execute();
  } catch (const std::exception& failure) {
    throw EInvalidXMLDocument(FormatMessage1(std::string(kInvalidXMLDocumentText), failure.what()));
  }
}
