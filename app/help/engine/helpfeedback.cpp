/*
 * Builds a feedback record from what the help window knows and writes it out as a SOAP envelope in
 * one string. FeedbackToSend decides whether there is anything to send and fills the record;
 * FeedbackEnvelope then writes it element by element, passing texts through the XML filter and
 * escape and enumerations through their name functions. Nothing here keeps state between calls, so
 * each function depends on its arguments alone.
 */
#include "app/help/engine/helpfeedback.h"

#include <sstream>

#include "framework/xml/xmltext.h"
#include "platform/filenamepart.h"
#include "platform/trim.h"

namespace help {
namespace {

// Used both in the xmlns declaration and in the xsi:type values, which must agree for the types to
// resolve.
constexpr char kTypesPrefix[] = "NS2";

// The controls XML cannot carry are left out; tab and line ends stay.
std::string XmlCharacters(const std::string& value) {
  std::string kept;
  // The cast matters: where char is signed, bytes of 0x80 and above would compare below ' ' and
  // UTF-8 letters would be dropped.
  for (const char ch : value)
    if (static_cast<unsigned char>(ch) >= ' ' || ch == '\t' || ch == '\n' || ch == '\r') kept += ch;
  return XmlEscape(kept);
}

void AddText(std::ostringstream& out, const char* name, const std::string& value) {
  out << '<' << name << " xsi:type=\"xsd:string\">" << XmlCharacters(value) << "</" << name << ">\n";
}

// The value goes out unescaped, which holds as long as it comes from the name functions below.
void AddEnum(std::ostringstream& out, const char* name, const char* type, const char* value) {
  out << '<' << name << " xsi:type=\"" << kTypesPrefix << ':' << type << "\">" << value << "</" << name << ">\n";
}

}  // namespace

const char* RatingName(THelpRating rating) {
  switch (rating) {
    case THelpRating::hrNotRated: return "hrNotRated";
    case THelpRating::hrNotUseful: return "hrNotUseful";
    case THelpRating::hrSomewhatUseful: return "hrSomewhatUseful";
    case THelpRating::hrVeryUseful: return "hrVeryUseful";
  }
  // Reached only by a value outside the enumeration, such as one cast from an integer; it is sent
  // as not rated.
  return "hrNotRated";
}

const char* UserTypeName(TUserType type) {
  switch (type) {
    case TUserType::utProfessionalAccountant: return "utProfessionalAccountant";
    case TUserType::utSeasonalPreparer: return "utSeasonalPreparer";
    case TUserType::utFranchiseOffice: return "utFranchiseOffice";
    case TUserType::utOther: return "utOther";
  }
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
  // Without a tab the whole text is the version: "Name\t1.2" gives "1.2", and "1.2" stays as it
  // is. A text ending in a tab gives an empty string.
  return tab == std::string::npos ? versionText : versionText.substr(tab + 1);
}

std::optional<THelpFeedBackRecord> FeedbackToSend(THelpRating rating, const std::string& comment,
                                                  const TFeedbackSource& source) {
  const std::string trimmed(platform::Trim(comment));
  // A rating alone or a comment alone is enough; a comment that trims to nothing counts as none.
  if (rating == THelpRating::hrNotRated && trimmed.empty()) return std::nullopt;
  THelpFeedBackRecord record;
  // ModuleName alone decides, so version and name come from the same source, even when
  // ModuleVersion is empty.
  const bool returnOpen = !source.ModuleName.empty();
  record.Version = returnOpen ? source.ModuleVersion : source.ProgramVersion;
  record.Module = returnOpen ? source.ModuleName : source.ProgramName;
  record.LanguageID = source.LanguageID;
  record.FieldCode = source.FieldCode;
  record.Identifier = TopicOfAddress(source.PageAddress);
  record.Rating = rating;
  record.Comment = trimmed;
  return record;
}

std::string FeedbackEnvelope(const THelpFeedBackRecord& record) {
  std::ostringstream out;
  out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\""
         " xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\""
         " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""
         " xmlns:SOAP-ENC=\"http://schemas.xmlsoap.org/soap/encoding/\">\n"
         "<SOAP-ENV:Body SOAP-ENV:encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\">\n"
      << "<NS1:" << kFeedbackOperation << " xmlns:NS1=\"" << kFeedbackServiceNamespace << "\" xmlns:" << kTypesPrefix
      << "=\"" << kFeedbackTypesNamespace << "\">\n"
      << '<' << kFeedbackRecordParameter << " xsi:type=\"" << kTypesPrefix << ':' << kFeedbackRecordType << "\">\n";
  AddText(out, "Version", record.Version);
  AddText(out, "Module", record.Module);
  out << "<LanguageID xsi:type=\"xsd:unsignedShort\">" << record.LanguageID << "</LanguageID>\n";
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
  // A stream prints a bool as 1 or 0 by default, so the words are chosen by hand.
  out << "<MarketingPermission xsi:type=\"xsd:boolean\">" << (record.MarketingPermission ? "true" : "false")
      << "</MarketingPermission>\n";
  out << "</" << kFeedbackRecordParameter << ">\n</NS1:" << kFeedbackOperation
      << ">\n</SOAP-ENV:Body>\n</SOAP-ENV:Envelope>\n";
  return out.str();
}

}  // namespace help
