// IKBFile: the interface of an open return file. It continues
// IKBFileHeader, so every return is also a header.
//
// Declared here are the operations the module object calls; the rest of
// the interface's fixed order is added with the return file itself.
#pragma once

#include <string>

#include "framework/header/ikbfileheader.h"
#include "framework/interfaceids.h"

class IKBClient;
class IKBFormSet;

class IKBFile : public virtual IKBFileHeader {
 public:
  static constexpr GUID kIid = IID_IKBFile;

  // Carries the old return's clients into this return.
  virtual void CarryForwardFrom(IKBFile* oldFile) = 0;
  // The header's form set, borrowed; null without one.
  virtual IKBFormSet* GetFormSet() = 0;
  virtual void OpenFile(const std::u16string& fileName, bool readOnly, bool recordOpening, bool fresh) = 0;
  // The recalculation steps the form set drives (CalculateFile): each
  // client's preparation, the module's calculation (the values are not
  // looked at), each client's completion.
  virtual void Calculate(int32_t first, int32_t second) = 0;
  virtual void PrepareClients() = 0;
  virtual void CommitClients() = 0;
  // The first client, and the second (null for a single return); borrowed.
  virtual IKBClient* GetClient() = 0;
  virtual IKBClient* GetSpouse() = 0;

 protected:
  ~IKBFile() = default;
};
