// TKBClient: the in-memory return of one taxpayer. It owns every field
// group of the return, the records of the forms present, the audit
// entries, the snapshots, the visited topics, the user data and the kept
// values of the calculation; it tracks who changes values (the change
// source), decides which forms apply and are in use, adds and deletes
// copies of multi-copy forms (on both clients of a couple for a shared
// form), and takes part in every recalculation.
//
// The module's client derives from it and creates the groups (CreateForms).
// Construction is two-step: the constructor builds the lists, Initialize
// then creates the forms and runs the virtual set-up of a new client.
//
// Operations are spread over client.cpp (groups, change source,
// calculation), clientforms.cpp (form records, conditions, use, locks),
// clientcopies.cpp (copies and rows), clientaudit.cpp (audit entries) and
// clientvariance.cpp (snapshots and the variance check).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/amount.h"
#include "framework/auditlist.h"
#include "framework/fieldref.h"
#include "framework/module/formcondition.h"
#include "framework/module/ikbclient.h"
#include "framework/variant.h"
#include "module/client/clientdefs.h"
#include "module/client/formrecords.h"
#include "module/client/printjobs.h"
#include "module/client/sfdforms.h"
#include "module/client/snapshot.h"
#include "module/client/topicstack.h"
#include "module/client/userdata.h"
#include "module/datamodel/groupclient.h"
#include "module/datamodel/groupcollection.h"
#include "module/datamodel/links.h"
#include "platform/com/comptr.h"

struct GUID;
class IKBClient;
class IKBFile;
class IKBFormSet;
class IKBGlobalOptions;
class IKBServices;
class TAttachment;
class TClientEvaluator;
class TClientInformation;
class TKBClientInterface;
struct TOpenFormInfo;
class TExpandingGroup;
class TFormInformationAbstract;
class TKBFiler;
class TMemoryStream;
class TMultiForm;
class TXMLDocumentParameters;
class TPrimativeGroup;
class TSingleGroup;
struct TAuditRef;
struct TFieldDictionaryItem;
struct TSnapShotTemplate;

// The client's surroundings beyond its definitions; each may be null (a
// client without a form set, host services or file interface skips what
// needs them).
struct TClientHost {
  IKBFormSet* FormSet = nullptr;
  IKBServices* Services = nullptr;
  IKBFile* File = nullptr;
};

// A copy number with this bit names a multi-copy form as a whole.
inline constexpr std::int32_t kWholeFormCopy = 0x8000;

// The flag bits BeginCalculation clears on every group.
inline constexpr std::int32_t kCalculationResetBits = 0x21010;

class TKBClient : public TObject, public TGroupClient, public TClientListOwner {
 public:
  // File may be null (a client on its own); Information too (never locked).
  TKBClient(TClientDefinitions& definitions, TClientInformation* information, TClientFile* file);
  ~TKBClient() override;

  // Creates the forms, gives every group its index (from the last to the
  // first, under source 0), runs InitializeNewClient and settles on
  // source 64.
  void Initialize();
  void SetExpressions(TClientExpressions* expressions) { expressions_ = expressions; }
  // Takes the client's own evaluator; it evaluates the form conditions too.
  void SetEvaluator(std::unique_ptr<TClientEvaluator> evaluator);
  // The evaluator is made by Make when first asked for: registering its
  // built-ins costs fresh pages that most runs never read.
  void SetEvaluatorFactory(std::function<std::unique_ptr<TClientEvaluator>()> make);
  // The client's evaluator, made now when a factory waits; null without one.
  TClientEvaluator* Evaluator() const;
  void SetHost(const TClientHost& host) { host_ = host; }
  const TClientHost& Host() const { return host_; }
  // The host's program-wide options; null when the host has none.
  com::ComPtr<IKBGlobalOptions> GlobalOptions() const;
  // The client's IKBClient; it lives as long as the client.
  IKBClient& Interface();
  TClientInformation* Information() const { return information_; }

  // --- change source and identity ----------------------------------------
  // Stores Source; every group whose change mask shows a user entry marks
  // the file modified, then clears the bits Source from its flag words and
  // change mask and takes Source as its own.
  void SetChangeSource(std::int32_t source);
  std::int32_t GetChangeSource() const { return changeSource_; }
  void SetClientNumber(std::int16_t number);
  // The client moves to another file (a couple formed or split): the file,
  // its information there and its number in that file.
  void MoveToFile(TClientFile* file, TClientInformation* information, std::int16_t number);

  // --- field access ------------------------------------------------------
  // The group holding a field: the copy of a multi-copy group, the row of a
  // table (rows up to Row made first with Create). A spouse reference is
  // resolved by the spouse. Null for a negative form, a missing copy, a row
  // beyond the table and a spouse reference without spouse.
  TSingleGroup* GetFieldGroup(const TQReference& ref, bool create);
  TAttachment* FindAttachment(const TQReference& ref);
  TAttachment* CreateAttachment(const TQReference& ref, bool create);
  // Removes an attachment that holds neither note nor worksheet.
  void RemoveEmptyAttachment(const TQReference& ref, TAttachment* attachment);
  // The value of a field for reading: 0, empty or 0 when its group is missing.
  Amount ReadNumber(const TQReference& ref);
  std::string ReadText(const TQReference& ref);
  std::uint8_t ReadChoice(const TQReference& ref);
  // Flag word := Bits | (flag word & KeepMask) for an existing value (its
  // group created when asked); nothing for a field outside its group.
  void SetFieldFlagBits(const TQReference& ref, std::int32_t keepMask, std::int32_t bits, bool create);
  std::int32_t GetFieldFlags(const TQReference& ref);

  // --- fields by code (clientfieldcodes.cpp) -------------------------------
  // The reference of a field code, read by the client's evaluator.
  TQReference FieldOfCode(const std::string& code);
  // The value of an expression (a field code) as a Variant: a date, a text
  // or an amount.
  Variant GetFieldByCode(const std::u16string& code);
  // Writes a value into the field of a code (its group created).
  virtual void SetFieldByCode(const std::u16string& code, const Variant& value);
  // Writes a value into a field (its group created) by the field's kind,
  // through the group's write rules: a text as text, a choice as a whole
  // number, a number as an amount; a date field given a text takes a whole
  // number of 0 or more as the day count, any other text as a date under
  // the field's picture. A missing group raises EInvalidFormNo, a value
  // that does not convert EVariantConvert or a date error.
  void SetFieldValue(const TQReference& ref, const Variant& value);
  // The form copy (and row) a field code or a form text names; form -1 when
  // none.
  TFormRef ResolveFieldCode(const std::string& code, const std::string& text);
  // The form, copy and row of the group linked to the Link groups under
  // which the field (a packed code, -1: none) applies; -1 when none.
  std::int32_t FindLinkedGroup(std::int32_t fieldCode, std::int32_t formNo, std::int16_t& row, std::int16_t& copy,
                               std::int32_t index, const TQReference& link);

  // --- a field's marks for automation (clientautomation.cpp) -------------
  // Override, carried forward, format override and imported taken from
  // Value, the transferred bit cleared, the other bits kept (group created).
  void SetFieldAttribute(const TQReference& ref, std::int32_t value);
  // The note of the field's attachment; empty without one.
  std::string GetFieldMemo(const TQReference& ref);
  // A non-empty text is stored in the field's attachment (made when
  // missing); an empty one clears it and drops an attachment left empty.
  void SetFieldMemo(const TQReference& ref, const std::string& text);
  // Bits 8-10 of the flag word := Value AND 7 (group created).
  void SetFieldReviewMarkBits(const TQReference& ref, std::int32_t value);

  // An automation interface of the client (as answered by its
  // QueryInterface) other than IKBClient; null here.
  virtual void* FindAutomationInterface(const GUID&) { return nullptr; }

  // --- answers the module's client replaces -------------------------------
  virtual std::unique_ptr<TMemoryStream> BuildFilingDocument(TXMLDocumentParameters*);
  virtual std::string GetRegionCode(std::int32_t) { return {}; }
  // Takes the prior year's preparer and partner when the module's options
  // say so (clientpreparer.cpp).
  virtual void CarryForwardFromClient(TKBClient* prior);
  virtual std::string GetTaxReference() { return {}; }
  virtual std::int64_t GetIRMark() { return 0; }
  // The client's name, and with dateFlag 1 today's date after it.
  virtual std::string GetPrintHeading(std::int32_t headingArgument, std::uint8_t dateFlag, std::uint16_t languageId);
  // The business and operating names of other tax forms; none here.
  virtual std::string GetTextHookB() { return {}; }
  virtual std::string GetTextHookC() { return {}; }
  virtual double GetPeriodStart() { return 0; }
  // The capability set the main program starts from (clientcapabilities.cpp).
  virtual void GetCapabilities(TClientCapabilities& capabilities);
  // White, black, black, white.
  virtual TClientColours GetClientColours(std::int32_t index);
  std::string HistoryComment;

  // --- calculation -------------------------------------------------------
  virtual void BeginCalculation();
  virtual void RefreshLinks();
  void EndCalculation();
  TFieldCollection& KeptValues() { return keptValues_; }

  // --- group-wide requests (each group, from the last to the first) -------
  // After LoadClient, a link naming a group the file's directory did not
  // list, a copy or row the file does not hold, or a client the file does
  // not have is dropped and kept in DroppedLinks (links.h).
  void ResolveGroupLinks();
  // Keeps in DroppedLinks each link within the client that the linked
  // group does not hold back, which PruneGroupLinks(kRemoveOneSidedLinks)
  // then drops.
  void TellOneSidedGroupLinks();
  // Ends the checks of links against the directory of the file read.
  void ForgetFileDirectory() { listedInFile_.clear(); }
  // What the reading of the file read otherwise than the file holds, in the
  // user's words (form captions, copies and rows; droppedlinks.cpp), one a
  // line: form records of a sub-number other than 0, read as 0, then the
  // links dropped. The list is emptied.
  std::vector<std::string> TakeReadingWarnings();
  void PruneGroupLinks(std::int32_t mode);
  void ClearGroupFlags(std::int32_t mask);
  std::int32_t GetChangedMask();
  void CollectFieldMarkAudits();

  // --- the couple --------------------------------------------------------
  TKBClient* GetSpouseClient() override;
  TClientFile* File() const { return file_; }
  // Sends 0x2401 when the display name differs from the one last announced.
  void CheckDisplayNameChange();
  virtual std::string GetDisplayName();
  virtual std::string GetClientName() { return {}; }

  // --- history and edit time ----------------------------------------------
  // Hands the event to the file header's history of this client; the
  // preparer is cut to 255 characters. Nothing without a header.
  void AddHistoryEvent(std::uint8_t action, std::int32_t tag, const std::string& text, std::int32_t elapsed,
                       const std::string& preparer, double when);
  // One tick of edit time: the session and pending times and the client's
  // edit time (information 20) go up by one.
  void TickEditTime();
  // The change handler of the client information: counting edit time never
  // marks the file modified.
  virtual void InformationChanged(std::int32_t item, bool& accept);
  std::int32_t SessionTime = 0;
  std::int32_t PendingHistoryTime = 0;

  // --- client information --------------------------------------------------
  bool GetLocked();
  void SetLocked(bool locked);
  std::int32_t GetClientStatus();
  std::int32_t GetEFILEStatus();
  // Store a differing status; a status the module locks sets the lock, no
  // status clears it.
  void SetClientStatus(std::int32_t status);
  void SetEFILEStatus(std::int32_t status);

  // --- form records, conditions and use (clientforms.cpp) -----------------
  TFileFormRecord* FindFormRecord(const TFormRef& key, bool create);
  void SetFormIncluded(const TFormRef& key, bool included);
  void SetFormMarked(TFileFormRecord* record, bool marked);
  std::uint8_t GetFormCondition(TFormInformationAbstract* def, std::int32_t copy);
  // The first form showing the field whose condition applies for Copy; -1
  // (and Def null) when none.
  std::int32_t FindApplicableForm(const TFieldDictionaryItem* field, TFormInformationAbstract*& def, std::int32_t copy);
  std::int32_t FindApplicableForm(const TFieldDictionaryItem* field, std::int32_t copy);
  // The same over a field's links (read without building its item).
  std::int32_t FindApplicableForm(const TFieldLinks& links, TFormInformationAbstract*& def, std::int32_t copy);
  std::int32_t FindApplicableForm(const std::optional<TFieldLinks>& links, std::int32_t copy);
  bool IsFormIncluded(const TFormRef& item, std::uint8_t mask);
  bool IsFormUsed(const TFormRef& key);
  std::int32_t CountFormCopiesInUse(std::int32_t formNo);
  std::int32_t SumTableRowsInUse(std::int32_t formNo, const std::vector<TMultiForm*>& groups);
  bool IsFormLocked(std::int32_t formNo, std::int32_t copy);
  // The form of a short name (any case) for Copy: the first whose
  // condition applies, else the first of that name; with SearchAlternatives
  // the forms' alternative codes are searched (last form first) when no
  // form of that name applies. -1 when none.
  std::int32_t FindFormIndex(const std::string& shortName, std::int16_t copy, bool searchAlternatives);
  // SetFormIncluded for the applicable form of the field and for the first
  // secondary place of the field.
  void SetFormIncludedByField(const TQReference& ref, bool included);
  // Deselects the form copy, empties that copy of the form's groups and
  // recalculates.
  void RemoveForm(const TFormRef& key);
  // Clears the review marks in that copy of the form's groups and
  // recalculates.
  void ResetFormFlags(const TFormRef& key);
  // The form condition unless it applies; else, for the selection types -5
  // to -2, 3 when the form copy is included by the type's mask, else 2.
  std::uint8_t GetFormPrintState(const TFormRef& item, std::int32_t selectionType);
  virtual std::int32_t GetDataCategoryMask() { return -1; }

  // --- copies and rows (clientcopies.cpp) ---------------------------------
  void InsertFormCopy(std::int16_t combination, std::int16_t position, std::int32_t source, bool withSpouse) override;
  std::int16_t AddFormCopy(std::int16_t combination, std::int32_t source);
  void DeleteFormCopy(std::int32_t combination, std::int32_t copy, bool recalculate);
  void DeleteGroupCopy(std::int32_t groupIndex, std::int16_t copy);
  std::int16_t GetFormCopyCount(std::int16_t combination) override;
  std::int16_t GetGroupCopyCount(std::int32_t groupIndex);
  // Whether the copy of the group's copy family (the groups of its
  // combination) holds anything of the user's (copyentries.h).
  bool CopyHoldsUserEntries(std::int32_t groupIndex, std::int16_t copy);
  bool InsertRow(std::int32_t groupIndex, std::int16_t copy, std::int16_t row);
  bool DeleteTableRow(std::int32_t groupIndex, std::int16_t copy, std::int16_t row);
  std::int16_t GetRowCount(std::int32_t groupIndex, std::int32_t copy);
  // Rows up to the last one that is not empty (a page: 1 when not empty).
  std::int32_t GetUsedRowCount(std::int32_t groupIndex, std::int32_t copy);
  // Rows of a table up to the last whose amount in Column is not zero.
  std::int32_t GetUsedColumnRowCount(std::int32_t groupIndex, std::int32_t column);
  // Copy when it exists, else a new copy (with recalculation); 0 for a form
  // that has no copies.
  std::int16_t EnsureFormCopy(std::int32_t formNo, std::int16_t copy);
  // For a multi-copy item of the data structure: a negative Copy adds one
  // copy and gives its number, else copies are added until Copy exists.
  // 0 for any other item. No recalculation.
  std::int16_t EnsureFormCopyByIndex(std::int32_t structureIndex, std::int16_t copy);
  // Adds copies (source 64) up to Count, then deletes from the last down to
  // it, each deletion recalculating.
  void SetFormCount(std::int32_t formNo, std::int32_t count);

  // --- audit (clientaudit.cpp) ----------------------------------------------
  TAuditList& AuditList() { return auditList_; }
  TAuditRef* AddAudit(std::int32_t messageNo, std::int16_t copy, std::uint8_t category, std::int32_t row);
  TAuditRef* AddFieldAudit(std::int32_t messageNo, TPrimativeGroup* group, std::uint8_t category,
                           std::int32_t divisions, std::int32_t fieldIndex, std::uint8_t fieldKind);
  void AddAuditText(const std::string& text, const TQReference& ref, std::uint8_t category);
  void MarkField(const TQReference& ref, std::int32_t bits, std::int32_t signOff, std::uint8_t category);
  std::uint8_t GetReviewMark(const TQReference& ref);
  void SetReviewMark(const TQReference& ref, std::uint8_t mark);
  std::int32_t GetAuditState(std::int32_t categories, std::int32_t divisions, std::int32_t signOff);
  // The heading, name and location of an entry as the audit list shows them.
  void GetAuditDetails(const TAuditRef& entry, std::string& heading, std::int16_t divisions, std::int32_t maxLength,
                       std::string& name, std::string& location);
  bool HasNoAuditMessages(std::int32_t categories);
  // The texts of the entries that concern a field, one a line (CR LF), and
  // after them the field's memo; empty when only a memo concerns it.
  std::string GetFieldAuditText(const TQReference& ref);
  // The divisions whose entries mark fields and forms.
  virtual std::int32_t GetAuditCategories() { return -1; }

  // --- snapshots and variance (clientvariance.cpp) --------------------------
  TSnapShotList& SnapShots() { return snapShots_; }
  TSFDFormList& SFDForms() { return sfdForms_; }
  TSnapShot* AddSnapShot(std::uint8_t type);
  // With a template, the items of multi-copy forms' fields carry the
  // template's references, and fields it has no place for are left out.
  virtual void FillSnapShot(TSnapShot& snapShot, std::uint8_t type,
                            const TSnapShotTemplate* snapShotTemplate = nullptr);
  void CompareSnapShot(TSnapShot* snapShot);
  TSnapShot* GetSnapShot(std::int32_t index);
  std::int32_t GetCurrentSnapShot() const { return currentSnapShot_; }
  void SetCurrentSnapShot(std::int32_t index);
  // The period end of the return (a day count); 0 when the client has none.
  virtual double GetPeriodEnd() { return 0; }

  // --- lists ---------------------------------------------------------------
  TFormSelectionList& FormSelection() { return formSelection_; }
  TFormOrderList& FormOrder() { return formOrder_; }
  TTopicStack& TopicStack() { return topicStack_; }
  TUserDataList& UserData() { return userData_; }
  // The client's print jobs, made on first use.
  TClientPrintJobList& PrintJobs();
  // Fills Job (a new one when null) from the print-job definition of Name
  // (Job's own name when Name is empty): the definition's settings and an
  // entry per applicable copy of each of its forms. Job unchanged without a
  // definition; null when a job made here got no entries.
  TClientPrintJob* CreatePrintJob(std::string name, TClientPrintJob* job);
  // The print jobs of every definition: kept jobs with entries stay, the
  // others are built again. Without Keep the list starts afresh.
  TClientPrintJobList& GetPrintJobs(bool keep);
  // Whether GetCapabilities holds the member (70: an RSI column).
  bool HasCapability(std::int32_t member);
  bool HasPrintJobs = false;
  std::uint16_t ClientFlags = 0;
  std::string SnapShotSource;

  // --- the client section of a return file (clientsection.cpp) ------------
  // Base is the file position at which the filer's stream starts. A stored
  // position, size or count that does not fit the bytes raises ECorruptData.
  // A save clears the change marks 0x40 and 0x80 of the groups written; a
  // working copy taken during a calculation keeps them (KeepChangeMarks),
  // so the client saved is left exactly as it was.
  void SaveClient(TKBFiler& filer, std::int32_t base, bool keepChangeMarks = false);
  void LoadClient(TKBFiler& filer, std::int32_t base, std::int32_t version);
  // LoadClient of what Source's SaveClient (change marks kept) would write,
  // taken from Source's groups in memory: a working copy for a calculation,
  // made without the bytes of the file format. Source is not changed.
  void LoadClientOf(TKBClient& source);

  // --- TClientListOwner ----------------------------------------------------
  TClientDefinitions& Definitions() override { return definitions_; }
  std::int32_t ListVersion() override;
  IKBClient* ClientInterface() override { return &Interface(); }
  bool IsRetiredSection(const std::string& name) override { return file_ != nullptr && file_->IsRetiredSection(name); }

  // --- TGroupClient ----------------------------------------------------------
  std::int16_t GetClientNumber() override { return clientNumber_; }
  TGroupCollection& GetGroups() override { return groups_; }
  TPrimativeGroup* GetGroup(std::int32_t groupIndex, std::int16_t copy) override;
  bool HasFile() override { return file_ != nullptr; }
  bool ReadingFileLinks() override;
  void LinkDropped(const TDroppedLink& link) override;
  TGroupClient* GetFileClient(std::int16_t clientNo) override;
  TPrimativeGroup* FindGroupByName(const std::string& name, std::int16_t copy, std::int16_t row) override;
  void SetModified() override;
  void StoreKeptValue(const TQReference& ref, Amount amount, const std::string& text) override;
  // Refuses, with EFieldEntry, a text over what the file stores and a
  // choice outside the field's list (cliententry.cpp).
  void CheckEntry(const TQReference& ref, Amount amount, const std::string& text) override;
  void AddFieldMarkAudits(const TQReference& ref, std::int32_t flags) override;
  void BeforeDeleteRow(TSingleGroup*) override {}
  TAttachment* CreateAttachment(const TQReference& ref) override { return CreateAttachment(ref, true); }
  const TDataStructureItem* GetDataStructureItem(std::int32_t groupIndex) override;
  TFieldDefaultCollection* GetFieldDefaults() override;
  std::string GetFieldDescription(const TQReference& ref) override;
  std::string GetFieldCode(const TQReference& ref) override;
  std::string GetPictureMask(const TQReference& ref) override;
  bool GetFormGroupIndexes(std::int32_t formNo, TGroupIDList& groupIndexes) override;
  void DeleteFormCopy(std::int16_t combination, std::int32_t copy) override {
    DeleteFormCopy(combination, copy, false);
  }
  void DeleteRow(std::int32_t groupIndex, std::int16_t copy, std::int16_t row) override {
    DeleteTableRow(groupIndex, copy, row);
  }

 protected:
  // Creates the groups of the return; each registers with GetGroups().
  virtual void CreateForms() = 0;
  // Records of the forms every return holds, the compared snapshot, and
  // the preparer and partner the host's options give a new return.
  virtual void InitializeNewClient();
  // The records of the forms every return holds (also made for a return
  // read from a file).
  void CreateAlwaysPresentFormRecords();
  virtual void BeforeDeleteFormCopy(std::int32_t, std::int32_t) {}
  // The module's expression value for Copy; raises without an evaluator.
  Amount Evaluate(const std::string& expression, std::int32_t copy);

 private:
  // The host's default preparer and partner, as the module's options allow.
  void ApplyDefaultPreparerAndPartner();
  // Sets source 2048 on the groups of the lockable forms that apply.
  void ApplyLocks(bool locked, bool spouseLocked);
  void KeepGroupsOfCombination(const TCombinationGroup& combination, std::int32_t copy);
  void NotifyCopyDeleting(const TCombinationGroup& combination, std::int32_t index, std::int32_t copy);
  TOpenFormInfo CopyNotice(std::int32_t formNo, std::int32_t copy, std::int32_t combination);
  std::vector<std::int32_t> CopyFamily(std::int32_t groupIndex);
  void DeleteCopyHere(const TCombinationGroup& combination, std::int32_t copy);
  std::uint8_t WholeFormCondition(TFormInformationAbstract* def, const std::string& condition);
  bool EvaluatesTrue(const std::string& expression, std::int32_t copy);
  void AddFieldMarkAudit(const TQReference& ref, const TFieldDictionaryItem& def, std::uint8_t category,
                         const std::string& detail);
  void MarkFormRecords(const TQReference& ref, const std::optional<TFieldLinks>& links, std::int32_t formNo,
                       std::uint8_t category);
  void InsertAuditEntry(TAuditRef* entry);
  bool AuditConcerns(const TAuditRef& entry, const TQReference& ref);
  std::string AuditLine(const TAuditRef& entry);
  std::string InDivisionFormat(const std::string& caption, std::int32_t divisions);
  void CompareValue(TSnapShot& snapShot, const TFieldDictionaryItem& def, const TQReference& ref,
                    const TSnapShotItem& item, Amount minAmount, Amount minPercent);
  void AddVarianceEntry(TSnapShot& snapShot, const TFieldDictionaryItem& def, const TQReference& ref,
                        const std::string& detail);
  void AddSnapShotItem(TSnapShot& snapShot, const TFieldDictionaryItem& def, const TQReference& ref,
                       std::uint8_t itemKind, const TQReference& itemRef);
  std::optional<TQReference> TemplatePlace(const TSnapShotTemplate& snapShotTemplate, const TFieldDictionaryItem& def,
                                           const TQReference& ref, std::int32_t formNo);
  std::int16_t CopiesOfGroup(std::int32_t groupIndex);
  // The groups of a form: its own group ids, else its combination's.
  bool FormGroups(TFormInformationAbstract* def, TGroupIDList& ids, bool& ownIds);
  TPrimativeGroup* GroupCopy(std::int16_t groupIndex, std::int16_t copy);
  // The groups SaveClient writes, in its order: every copy, and each other
  // group that is not empty or is always written; ClearedMarks leave the
  // flag words of all of them.
  std::vector<TPrimativeGroup*> WrittenGroups(std::int32_t clearedMarks);
  // The section's items from HasPrintJobs to the user data.
  void SaveSectionLists(TKBFiler& filer);
  TPrimativeGroup* SameGroupOf(TKBClient& source, TPrimativeGroup& from);
  void LoadSectionSettings(TKBFiler& filer, std::int32_t version);
  void LoadSectionLists(TKBFiler& filer, std::int32_t version);
  void LoadOldSnapShots(TKBFiler& filer);
  std::string OldPeriodCaption();
  void AlignCombinationCopies();
  // Whether the form records read fit the groups read after them: none
  // was dropped or merged, and each names a copy its form has.
  bool FormRecordsFitGroups();

  TClientDefinitions& definitions_;
  TClientInformation* information_;
  TClientFile* file_;
  // The evaluator and what evaluates the client's expressions (the
  // evaluator unless a test set another) are made on first use.
  mutable TClientExpressions* expressions_ = nullptr;
  TClientHost host_;
  mutable std::unique_ptr<TClientEvaluator> evaluator_;
  mutable std::function<std::unique_ptr<TClientEvaluator>()> makeEvaluator_;
  std::unique_ptr<TKBClientInterface> interface_;
  std::int32_t changeSource_ = 0;
  std::int16_t clientNumber_ = 0;
  std::int32_t currentSnapShot_ = -1;
  std::string lastDisplayName_;
  // Declaration order is the reverse of the order of freeing.
  TSFDFormList sfdForms_{0};
  TFieldCollection keptValues_;
  std::unique_ptr<TClientPrintJobList> printJobs_;
  TUserDataList userData_;
  TTopicStack topicStack_;
  TSnapShotList snapShots_;
  TGroupCollection groups_;
  // By group index, whether the directory of the file read listed the
  // group; empty when the groups were not read from a file.
  // Keeps a warning for each form record read with a sub-number.
  void TellSubNumbersRead();
  // The place of a linked group in the user's words (droppedlinks.cpp).
  std::string LinkedPlaceText(const TLinkKey& key, const std::string& name);
  std::vector<bool> listedInFile_;
  std::vector<TDroppedLink> droppedLinks_;
  std::vector<std::string> formRecordWarnings_;
  TFormSelectionList formSelection_;
  TFormOrderList formOrder_;
  TAuditList auditList_;
};
