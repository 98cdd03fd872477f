// The return being filed, as the filing engine sees it: the calculation
// module builds the whole submission document from the parameters.
#pragma once

#include <string>

#include "framework/module/xmldocumentparameters.h"

class IFilingReturn {
 public:
  virtual ~IFilingReturn() = default;
  // The submission document; sets Parameters.UTR. Raises the module's
  // exception when the return cannot be prepared.
  virtual std::string BuildFilingDocument(TXMLDocumentParameters& parameters) = 0;
};
