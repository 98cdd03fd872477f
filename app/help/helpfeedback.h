// The help feedback record that the help window sends to the feedback
// service: its fields in the service's order, the envelope it travels in,
// and the rule for what is sent at all.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace help {

inline constexpr char kFeedbackServiceNamespace[] = "urn:HelpFeedbackIntf-IHelpFeedback";
inline constexpr char kFeedbackSoapAction[] = "urn:HelpFeedbackIntf-IHelpFeedback#SubmitFeedback";
inline constexpr char kFeedbackTypesNamespace[] = "urn:HelpFeedbackIntf";
inline constexpr char kFeedbackOperation[] = "SubmitFeedback";
inline constexpr char kFeedbackRecordType[] = "THelpFeedBackRecord";
inline constexpr char kFeedbackRecordParameter[] = "AHelpFeedBackRecord";
inline constexpr char kFeedbackSoapPath[] = "/active/ISAPI_Helpfeedback.dll/soap/IHelpFeedback";
inline constexpr char kFeedbackUnreachable[] = "Unable to contact Kestrelbay Feedback Server.";

enum class THelpRating { hrNotRated, hrNotUseful, hrSomewhatUseful, hrVeryUseful };
enum class TUserType { utProfessionalAccountant, utSeasonalPreparer, utFranchiseOffice, utOther };
enum class TExperienceLevel { elNotIndicated, elNovice, elIntermediate, elAdvanced };

// The names the enumerations are sent by.
const char* RatingName(THelpRating rating);
const char* UserTypeName(TUserType type);
const char* ExperienceLevelName(TExperienceLevel level);

// Texts are UTF-8.
struct THelpFeedBackRecord {
  std::string Version;
  std::string Module;
  std::uint16_t LanguageID = 0;
  std::string FieldCode;
  std::string Identifier;
  THelpRating Rating = THelpRating::hrNotRated;
  std::string Comment;
  std::string OtherSources;
  std::string URLHistory;
  std::string Keywords;
  std::string Category;
  std::string Email;
  TUserType UserType = TUserType::utProfessionalAccountant;
  TExperienceLevel ExperienceLevel = TExperienceLevel::elNotIndicated;
  bool MarketingPermission = false;
};

// What the window knows when Submit is pressed.
struct TFeedbackSource {
  // The open return's module: its file version and product name; both
  // empty without a return.
  std::string ModuleVersion;
  std::string ModuleName;
  // The program's file version and file name, used without a return.
  std::string ProgramVersion;
  std::string ProgramName;
  std::uint16_t LanguageID = 0;
  std::string FieldCode;
  std::string PageAddress;  // the address of the page shown
};

// The record to send, or nothing when there is neither a rating nor a
// comment (the comment is trimmed).
std::optional<THelpFeedBackRecord> FeedbackToSend(THelpRating rating, const std::string& comment,
                                                  const TFeedbackSource& source);

// The topic of a page address: the part after its last "/" or "\".
std::string TopicOfAddress(const std::string& address);

// The module's file version: the text after the last tab of its version text.
std::string VersionOfVersionText(const std::string& versionText);

// The SOAP envelope (UTF-8) that carries the record; every text escaped.
std::string FeedbackEnvelope(const THelpFeedBackRecord& record);

}  // namespace help
