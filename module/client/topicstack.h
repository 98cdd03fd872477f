// The interview and help topics a client visited, and the current one.
//
// Topic-stack record: string Title; the items as a collection (ownership
// byte, Int32 count, items); then the current topic as one more item.
// An item: the form's unique name ("" for a form the module does not know),
// Int16 CopyNo, Int16 Position. Items of unknown forms are dropped when read.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/datamodel.h"

class TClientListOwner;

class TTopicStack : public TTopicStackAbstract {
 public:
  explicit TTopicStack(TClientListOwner* owner);

  void* ReadItem(TKBFiler& filer) override;
  void WriteItem(TKBFiler& filer, void* item) override;
  void Load(TKBFiler& filer) override;
  void Save(TKBFiler& filer) override;

  // From the last topic to the first: a topic of one of the forms with that
  // copy is removed, one with a higher copy gets its copy lowered by 1.
  void RemoveCopy(const std::vector<std::int32_t>& forms, std::int16_t copy);

  std::string Title;

 private:
  TClientListOwner* owner_;
};
