#include "module/prevyear/taxfileerrors.h"

EInvalidFiscora2002File::EInvalidFiscora2002File()
    : Exception("The selected file is not a valid Fiscora 2002 file") {}

EInvalidFiscoraVersion::EInvalidFiscoraVersion(const std::string& versionText)
    : Exception(FormatMessage1("Cannot read - this file was created with version %s of Fiscora", versionText)) {}

ERangeError::ERangeError() : Exception("Range check error") {}

ECarryForwardInternal::ECarryForwardInternal(const std::string& what)
    : Exception(FormatMessage1("Internal error: %s", what)) {}
