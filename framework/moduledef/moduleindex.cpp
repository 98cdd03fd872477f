/*
 * Moves the values of a module's INDEX record between a filer and the variables that a
 * ModuleIndexFields refers to. Nothing written here marks where one value ends and the next
 * begins, so both functions must name the same values in the same sequence, and a change to one
 * needs the same change in the other. The struct is passed as const, yet its members are
 * references, so the reader still assigns through it.
 */
#include "framework/moduledef/moduleindex.h"

#include "framework/errors.h"
#include "framework/filer.h"

void ReadModuleIndex(TKBFiler& filer, const ModuleIndexFields& fields, std::int16_t requiredVersion) {
  // The holder's version is overwritten before the check, so a refused record still leaves its
  // number there. With 19 required and 18 stored, the other values stay as they were.
  fields.Version = filer.ReadInt16();
  if (requiredVersion != kAnyIndexVersion && fields.Version != requiredVersion)
    throw Exception("Invalid form resource");
  fields.AuditFormNumber = filer.ReadInt32();
  fields.DefaultFormNumber = filer.ReadInt32();
  fields.BaseModuleNumber = filer.ReadInt32();
  fields.Combinations.Load(filer);
  fields.DataStructure.Load(filer);
  fields.Divisions.Load(filer);
  fields.EDIElements.Load(filer);
  fields.FieldDefaults.Load(filer);
  fields.FormOrder.Load(filer);
  fields.GraphInfos.Load(filer);
  fields.FormIconsHot.Load(filer);
  fields.IndexList.Load(filer);
  fields.Prices.Load(filer);
  fields.IndexValue4 = filer.ReadInt32();
  fields.Printers.Load(filer);
  fields.PrintJobs.Load(filer);
  fields.FormTabImageIndex = filer.ReadInt32();
  fields.FormIcons.Load(filer);
  fields.TypingNames.Load(filer);
  fields.IndexValue6 = filer.ReadInt32();
  fields.ToolBars.Load(filer);
  fields.IndexValue7 = filer.ReadInt32();
}

void WriteModuleIndex(TKBFiler& filer, const ModuleIndexFields& fields) {
  filer.WriteInt16(fields.Version);
  filer.WriteInt32(fields.AuditFormNumber);
  filer.WriteInt32(fields.DefaultFormNumber);
  filer.WriteInt32(fields.BaseModuleNumber);
  fields.Combinations.Save(filer);
  fields.DataStructure.Save(filer);
  fields.Divisions.Save(filer);
  fields.EDIElements.Save(filer);
  fields.FieldDefaults.Save(filer);
  fields.FormOrder.Save(filer);
  fields.GraphInfos.Save(filer);
  fields.FormIconsHot.Save(filer);
  fields.IndexList.Save(filer);
  fields.Prices.Save(filer);
  filer.WriteInt32(fields.IndexValue4);
  fields.Printers.Save(filer);
  fields.PrintJobs.Save(filer);
  filer.WriteInt32(fields.FormTabImageIndex);
  fields.FormIcons.Save(filer);
  fields.TypingNames.Save(filer);
  filer.WriteInt32(fields.IndexValue6);
  fields.ToolBars.Save(filer);
  filer.WriteInt32(fields.IndexValue7);
}
