// The layout of another client (possibly of another module) that a snapshot
// of this client's values is written in: its items then carry the other
// client's references, so the snapshot compares against that client.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "framework/fieldref.h"

class IKBFormSet;
class TDataStructure;
class TLineInformationList;
struct TFieldDictionaryItem;

struct TSnapShotTemplate {
  TDataStructure* Structure = nullptr;    // the template's groups
  TLineInformationList* Lines = nullptr;  // its fields by line key
  // Its form number of a template (unique) name; -1 when none.
  std::function<std::int32_t(const std::string&)> FindUniqueName;
};

// The template of a form set: its data structure, the current language's
// line information and unique names.
TSnapShotTemplate SnapShotTemplateOf(IKBFormSet& formSet);

// Where the field Ref of Definition stands in the template. A field without
// a line key keeps its index under the template's group named GroupName,
// when that group has a field of its kind at that index; a field with a key
// takes the reference of the template's line entry of that key whose first
// place is the template's form named FormTemplateName, with Ref's copy.
// Nothing when the template has no such place.
std::optional<TQReference> PlaceInTemplate(const TSnapShotTemplate& snapShotTemplate,
                                           const TFieldDictionaryItem& definition, const TQReference& ref,
                                           const std::string& groupName, const std::string& formTemplateName);
