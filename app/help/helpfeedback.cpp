/*
 * Decides whether a rating and comment are worth sending, gathers them with the page and module
 * details into a record, and serialises that record as a SOAP message. The XML structure is left
 * to soap::EnvelopeWriter; this code supplies the element names, type names and values in the
 * order of the record's fields. FeedbackToSend returns nothing when there is nothing to send, so
 * its result has to be tested before FeedbackEnvelope is called.
 */
#include "app/help/helpfeedback.h"

#include <string>

#include "framework/xml/soapwriter.h"
#include "framework/xml/xmltext.h"
#include "platform/filenamepart.h"
#include "platform/trim.h"

namespace help {
namespace {

// The record and enumeration types are named with this prefix, so it has to match the one the
// envelope declares for the types namespace.
constexpr char kTypesPrefix[] = "NS2";

// The controls XML cannot carry are left out; tab and line ends stay.
std::string XmlCharacters(const std::string& value) {
  std::string kept;
  for (const char ch : value)
    if (static_cast<unsigned char>(ch) >= ' ' || ch == '\t' || ch == '\n' || ch == '\r') kept += ch;
  // XML 1.0 cannot carry a control such as 0x01 even as a character reference, so the filter drops
  // it before escaping.
  return XmlEscape(kept);
}

// The record's texts are UTF-8 already: written escaped, not converted.
void AddText(soap::EnvelopeWriter& out, const char* name, const std::string& value) {
  out.Value(name, "xsd:string", XmlCharacters(value));
}

void AddEnum(soap::EnvelopeWriter& out, const char* name, const char* type, const char* value) {
  out.Value(name, std::string(kTypesPrefix) + ':' + type, value);
}

}  // namespace

const char* RatingName(THelpRating rating) {
  switch (rating) {
    case THelpRating::hrNotRated: return "hrNotRated";
    case THelpRating::hrNotUseful: return "hrNotUseful";
    case THelpRating::hrSomewhatUseful: return "hrSomewhatUseful";
    case THelpRating::hrVeryUseful: return "hrVeryUseful";
  }
  return "hrNotRated";
}

const char* UserTypeName(TUserType type) {
  switch (type) {
    case TUserType::utProfessionalAccountant: return "utProfessionalAccountant";
    case TUserType::utSeasonalPreparer: return "utSeasonalPreparer";
    case TUserType::utFranchiseOffice: return "utFranchiseOffice";
    case TUserType::utOther: return "utOther";
  }
  // Matches the record's default user type, so a value outside the enumeration is sent as if none
  // had been set.
  return "utProfessionalAccountant";
}

const char* ExperienceLevelName(TExperienceLevel level) {
  switch (level) {
    case TExperienceLevel::elNotIndicated: return "elNotIndicated";
    case TExperienceLevel::elNovice: return "elNovice";
    case TExperienceLevel::elIntermediate: return "elIntermediate";
    case TExperienceLevel::elAdvanced: return "elAdvanced";
  }
  return "elNotIndicated";
}

std::string TopicOfAddress(const std::string& address) { return std::string(platform::FileNamePart(address)); }

std::string VersionOfVersionText(const std::string& versionText) {
  const std::size_t tab = versionText.rfind('\t');
  // The last tab counts: "A\tB\t1.0" gives "1.0".
  return tab == std::string::npos ? versionText : versionText.substr(tab + 1);
}

std::optional<THelpFeedBackRecord> FeedbackToSend(THelpRating rating, const std::string& comment,
                                                  const TFeedbackSource& source) {
  const std::string trimmed(platform::Trim(comment));
  if (rating == THelpRating::hrNotRated && trimmed.empty()) return std::nullopt;
  THelpFeedBackRecord record;
  const bool returnOpen = !source.ModuleName.empty();
  record.Version = returnOpen ? source.ModuleVersion : source.ProgramVersion;
  record.Module = returnOpen ? source.ModuleName : source.ProgramName;
  record.LanguageID = source.LanguageID;
  record.FieldCode = source.FieldCode;
  // Only the part after the last separator is kept, so the page's folder is not sent:
  // "help/Ret2003/intro.html" becomes "intro.html".
  record.Identifier = TopicOfAddress(source.PageAddress);
  record.Rating = rating;
  record.Comment = trimmed;
  // The fields not set here, from OtherSources to MarketingPermission, keep their defaults and
  // still go out in the envelope.
  return record;
}

std::string FeedbackEnvelope(const THelpFeedBackRecord& record) {
  soap::EnvelopeWriter out(kFeedbackOperation, kFeedbackServiceNamespace, kFeedbackTypesNamespace);
  out.Open(kFeedbackRecordParameter, std::string(kTypesPrefix) + ':' + kFeedbackRecordType);
  AddText(out, "Version", record.Version);
  AddText(out, "Module", record.Module);
  out.Value("LanguageID", "xsd:unsignedShort", std::to_string(record.LanguageID));
  AddText(out, "FieldCode", record.FieldCode);
  AddText(out, "Identifier", record.Identifier);
  AddEnum(out, "Rating", "THelpRating", RatingName(record.Rating));
  AddText(out, "Comment", record.Comment);
  AddText(out, "OtherSources", record.OtherSources);
  AddText(out, "URLHistory", record.URLHistory);
  AddText(out, "Keywords", record.Keywords);
  AddText(out, "Category", record.Category);
  AddText(out, "Email", record.Email);
  AddEnum(out, "UserType", "TUserType", UserTypeName(record.UserType));
  AddEnum(out, "ExperienceLevel", "TExperienceLevel", ExperienceLevelName(record.ExperienceLevel));
  out.Value("MarketingPermission", "xsd:boolean", record.MarketingPermission ? "true" : "false");
  // Closes the element opened under the same name above; it must come after the last field and
  // before Finish.
  out.Close(kFeedbackRecordParameter);
  return out.Finish();
}

}  // namespace help
