// The three index resources of the module held in the framework's own
// classes, each with its stored form (Read/Write, in the order the module's
// readers take it), its text form (Print) and the directives that build it
// (Apply). The text Print writes is made of the same directives, so a
// printed resource compiles back to the same bytes.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/language.h"
#include "framework/array1d.h"
#include "framework/filer.h"
#include "framework/imagelist.h"
#include "framework/moduledef/auditdefs.h"
#include "framework/moduledef/combination.h"
#include "framework/moduledef/datastructure.h"
#include "framework/moduledef/fielddefault.h"
#include "framework/moduledef/fielddictionary.h"
#include "framework/moduledef/formdef.h"
#include "framework/moduledef/formgroups.h"
#include "framework/moduledef/formlist.h"
#include "framework/moduledef/moduleindex.h"
#include "framework/moduledef/monitorlist.h"
#include "framework/moduledef/printers.h"
#include "framework/moduledef/printjob.h"
#include "framework/moduledef/resourcelists.h"
#include "framework/moduledef/storedimagelist.h"
#include "framework/moduledef/toolbarlist.h"
#include "framework/sparsestrings.h"
#include "framework/stream.h"
#include "tools/lib/modc/lexer.h"

namespace modc {

constexpr int16_t kResourceVersion = 19;
// The data categories of every form, field definition and dictionary item
// the module's sources do not say otherwise for: all of them.
constexpr int32_t kAllCategories = 0x7FF3FFFF;
// A dictionary item's LineCaptionIndex when it has no line caption.
constexpr uint8_t kNoLineCaptionIndex = 255;

// The bytes that Write puts through a filer over memory.
std::vector<uint8_t> Serialize(const std::function<void(TKBFiler&)>& write);
// Runs Read over the bytes; raises ESourceError naming What unless the
// reader takes them to the last byte.
void Deserialize(const std::vector<uint8_t>& bytes, const std::string& what,
                 const std::function<void(TKBFiler&)>& read);

struct IndexResource {
  int16_t Version = kResourceVersion;
  int32_t AuditForm = -1;
  int32_t DefaultForm = -1;
  int32_t BaseModule = -1;
  TCombinationList Combinations;
  TDataStructure Groups;
  TDivisionList Divisions;
  TEDIElementList EdiElements;
  TFieldDefaultCollection Defaults;
  T1DArray FormOrder;
  TGraphInfoCollection Graphs;
  StoredImageList IconsHot;
  TIndexList IndexList;
  TPriceInformationList Prices;
  int32_t IndexValue4 = -1;
  TKBPrinterCollection Printers;
  TPrintJobList PrintJobs;
  int32_t FormTabImageIndex = -1;
  StoredImageList Icons;
  TSparseStrings TypingNames;
  int32_t IndexValue6 = -1;
  TToolBarList ToolBar;
  int32_t IndexValue7 = -1;

  IndexResource();
  // Through the form set's INDEX reader and its mirror writer.
  void Read(const std::vector<uint8_t>& bytes);  // raises unless read to the last byte
  std::vector<uint8_t> Write();
  std::string Print();
  // False when the keyword is not one of INDEX's.
  bool Apply(const Directive& d);
  // The group number of a name or a number; fails on an unknown group.
  int16_t GroupOf(const Directive& d, const std::string& text);
  ModuleIndexFields Fields();
  // A copy family's id is the index of its combination: a combination of
  // groups goes at their shared id (empty ones fill the places before it);
  // one without groups goes at the end.
  void PlaceCombination(const Directive& d, TRecordPtr<TCombinationGroup> combination);
};

// A field reference written "group:copy:row:field:kind"; the group by number, or by name when
// groups is given. Refuses (Directive::Fail) anything else.
TQReference ParseRef(const Directive& d, const std::string& text, IndexResource* groups);
// The same as text, the group by number.
std::string PrintRef(const TQReference& ref);

struct LanguageIndexResource {
  int16_t Version = kResourceVersion;
  int32_t LanguageType = 0;
  uint32_t Checksum = 0;
  bool ChecksumGiven = false;  // otherwise the compiler puts the data structure's
  int16_t LanguageId = kLanguageEnglish;
  std::string Name;
  std::string Description;  // a wide text in the language set, stored plain
  TCategoryList Categories;
  TFormInformationList Forms;
  TSparseStrings HelpFiles;
  TSparseStrings LineCaptions;
  TMonitorList Monitors;
  TShortCutList ShortCuts;
  TTutorialTitles TutorialTitles;

  void Read(const std::vector<uint8_t>& bytes);
  std::vector<uint8_t> Write();
  // The look-up orders of Write's form list (framework/moduledef/
  // formlistindex.h): derived from it, so never dumped; empty when the list
  // cannot be indexed.
  std::vector<uint8_t> WriteFormListIndex();
  std::string Print();
  // Group names in form directives are looked up in Groups when given.
  bool Apply(const Directive& d, IndexResource* groups);

 private:
  // What Write puts ahead of the form list.
  void WriteHead(TKBFiler& f);
};

struct DictionaryResource {
  TFieldDictionary Dictionary;
  TFormInformationList FieldDefinitions;

  void Read(const std::vector<uint8_t>& bytes);
  std::vector<uint8_t> Write();
  // The look-up orders of the dictionary, stored beside it
  // (framework/moduledef/dictionaryindex.h): derived from it, so never
  // dumped, and written again wherever the dictionary is.
  std::vector<uint8_t> WriteIndex();
  // The field definitions' index over Write's bytes; empty when there is
  // no field definition.
  std::vector<uint8_t> WriteFieldDefinitionIndex();
  std::string Print();
  bool Apply(const Directive& d, IndexResource* groups);
};

// A form definition from a "form" directive (attributes and texts).
TFormInformation* MakeFormDefinition(const Directive& d, IndexResource* groups);
std::string PrintFormDefinition(TFormInformation& form);

// The name of a value kind ("number", "text", "choice") and back.
std::string KindName(uint8_t kind);
uint8_t KindOf(const Directive& d, const std::string& name);

}  // namespace modc
