/*
 * Builds the message texts of the errors about a return file. Located puts path, line and field in
 * front of the reason, and the classes derived from ETaxFileError differ only in the place and
 * reason they pass to it. ECarryForwardInternal stands apart and names no place.
 */
#include "module/prevyear/taxfileerrors.h"

namespace {

std::string Located(const std::string& path, std::int64_t line, const std::string& field, const std::string& reason) {
  std::string where = path;
  const auto add = [&where](const std::string& part) { where += (where.empty() ? "" : ", ") + part; };
  if (line > 0) add("line " + std::to_string(line));
  if (!field.empty()) add(field);
  return where.empty() ? reason : where + ": " + reason;
}

}  // namespace

ETaxFileError::ETaxFileError(const std::string& path, std::int64_t line, const std::string& field,
                             const std::string& reason)
    : Exception(Located(path, line, field, reason)), reason_(reason) {}

EInvalidFiscora2002File::EInvalidFiscora2002File(const std::string& path, std::int64_t line)
    : ETaxFileError(path, line, "", "The selected file is not a valid Fiscora 2002 file") {}

EInvalidFiscoraVersion::EInvalidFiscoraVersion(const std::string& path, std::int64_t line,
                                               const std::string& versionText)
    : ETaxFileError(path, line, "",
                    FormatMessage1("Cannot read - this file was created with version %s of Fiscora", versionText)) {}

ETaxFileEnds::ETaxFileEnds(const std::string& path, std::int64_t lastLine, const std::string& place)
    : ETaxFileError(path, 0, "", "the file ends at line " + std::to_string(lastLine) + " inside " + place) {}

ECarryForwardInternal::ECarryForwardInternal(const std::string& what)
    : Exception(FormatMessage1("Internal error: %s", what)) {}
