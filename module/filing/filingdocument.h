// The entry of the return's client for its filing document: the document
// built by TBuildXML, every failure reported as EInvalidXMLDocument.
#pragma once

#include <memory>

#include "module/filing/buildxml.h"
#include "platform/exception.h"

inline constexpr std::string_view kInvalidXMLDocumentText =
    "Unable to prepare the return for Internet filing. %s Unable to continue.";

// Any failure while a filing document is prepared, with the message of the
// failure that ended it.
class FISCORA_EXPORT EInvalidXMLDocument : public Exception {
 public:
  using Exception::Exception;
};

// Sets Parameters.UTR to the client's taxpayer reference (also when the
// build then fails) and returns the whole document in a new stream left at
// its end. Raises EInvalidXMLDocument for any failure, with the failure's
// message in the text.
std::unique_ptr<TMemoryStream> PrepareFilingDocument(const TFilingSource& source, TXMLDocumentParameters& parameters);
