// The names of a module's own records, as stored after the module's prefix
// and "_" (resourcemodule.h holds the format they are stored in). A language
// file holds the same names for its language's records.
#pragma once

// The module index: the data structure, groups and forms.
inline constexpr const char* kModuleIndexResource = "INDEX";
// A language set's index: its forms, categories and captions.
inline constexpr const char* kLanguageIndexResource = "LANGUAGEINDEX";
// The field dictionary.
inline constexpr const char* kDictionaryResource = "DICTIONARY";
// The help contexts of forms and fields.
inline constexpr const char* kHelpContextsResource = "HELPCONTEXTS";
// The keywords of the help index.
inline constexpr const char* kKeywordListResource = "KEYWORDLIST";
// The language's numbered strings.
inline constexpr const char* kStringsResource = "STRINGS";
