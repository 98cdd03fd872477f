// The names the feature folders go by when one names another as a feature
// it needs (TFeatureNeeds).
#pragma once

inline constexpr char kHelpFeature[] = "Help feature";
inline constexpr char kAuditFeature[] = "Audit feature";
inline constexpr char kPrintFeature[] = "Print feature";
inline constexpr char kFilingFeature[] = "Filing feature";
inline constexpr char kFinishFeature[] = "Finish feature";
inline constexpr char kImportFeature[] = "Import feature";
inline constexpr char kFieldsFeature[] = "Fields feature";
inline constexpr char kInterviewFeature[] = "Interview feature";
