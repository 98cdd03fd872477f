// The INDEX record of a module's resources: the module-wide definitions, in
// their stored order. The form set reads it when it loads a module; the
// module data compiler writes it and its tests read it back, all through
// this one reader and its mirror writer.
//
//   Int16     version (19 is the one the form set takes)
//   Int32 x3  audit form, default form, base module number
//   lists     combinations, data structure, divisions, EDI elements, field
//             defaults, form order, graphs
//   images    the "hot" form icons
//   lists     index list, prices
//   Int32     index value 4
//   lists     printer classes, print jobs
//   Int32     form-tab image index
//   images    the form icons
//   strings   the owner names of the predictive-typing store
//   Int32     index value 6
//   list      tool bar
//   Int32     index value 7
//
// Each list reads and writes itself (its own count checked against the
// bytes left). Read from a module's resource, the image lists are checked
// and kept undecoded until first used (storedimagelist.h).
#pragma once

#include <cstdint>

#include "framework/array1d.h"
#include "framework/moduledef/auditdefs.h"
#include "framework/moduledef/combination.h"
#include "framework/moduledef/datastructure.h"
#include "framework/moduledef/fielddefault.h"
#include "framework/moduledef/formgroups.h"
#include "framework/moduledef/printers.h"
#include "framework/moduledef/printjob.h"
#include "framework/moduledef/resourcelists.h"
#include "framework/moduledef/storedimagelist.h"
#include "framework/moduledef/toolbarlist.h"
#include "framework/sparsestrings.h"

class TKBFiler;

// Where the INDEX values of one holder (the form set, the compiler's
// resource) live.
struct ModuleIndexFields {
  std::int16_t& Version;
  std::int32_t& AuditFormNumber;
  std::int32_t& DefaultFormNumber;
  std::int32_t& BaseModuleNumber;
  TCombinationList& Combinations;
  TDataStructure& DataStructure;
  TDivisionList& Divisions;
  TEDIElementList& EDIElements;
  TFieldDefaultCollection& FieldDefaults;
  T1DArray& FormOrder;
  TGraphInfoCollection& GraphInfos;
  StoredImageList& FormIconsHot;
  TIndexList& IndexList;
  TPriceInformationList& Prices;
  std::int32_t& IndexValue4;
  TKBPrinterCollection& Printers;
  TPrintJobList& PrintJobs;
  std::int32_t& FormTabImageIndex;
  StoredImageList& FormIcons;
  TSparseStrings& TypingNames;
  std::int32_t& IndexValue6;
  TToolBarList& ToolBars;
  std::int32_t& IndexValue7;
};

// Any version is read.
inline constexpr std::int16_t kAnyIndexVersion = -1;

// Reads the values in their stored order; the lists load by appending. A
// version other than RequiredVersion (unless kAnyIndexVersion) raises
// Exception "Invalid form resource" before anything else is read.
void ReadModuleIndex(TKBFiler& filer, const ModuleIndexFields& fields, std::int16_t requiredVersion = kAnyIndexVersion);
void WriteModuleIndex(TKBFiler& filer, const ModuleIndexFields& fields);
