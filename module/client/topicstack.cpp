/*
 * Keeps a client's topics, each a form, copy and position, and carries them to and from its file.
 * Forms are written by template name and looked up again on reading, so their numbers may differ
 * between the two. Save and Load must keep the same order: title, list, current topic.
 */
#include "module/client/topicstack.h"

#include <algorithm>

#include "framework/datamodel.h"
#include "framework/filer.h"
#include "framework/object.h"
#include "module/client/clientdefs.h"

TTopicStack::TTopicStack(TClientListOwner* owner) : TTopicStackAbstract(nullptr), owner_(owner) {}

void* TTopicStack::ReadItem(TKBFiler& filer) {
  const std::string name = filer.ReadString();
  auto topic = MakeRecord<TTopic>();
  topic->FormNo = name.empty() ? -1 : owner_->Definitions().FindUniqueName(name);
  topic->CopyNo = filer.ReadInt16();
  topic->Position = filer.ReadInt16();
  return topic.release();
}

void TTopicStack::WriteItem(TKBFiler& filer, void* item) {
  const auto* topic = static_cast<const TTopic*>(item);
  TFormInformationAbstract* def = topic->FormNo >= 0 ? owner_->Definitions().GetFormInfo(topic->FormNo) : nullptr;
  filer.WriteString(def != nullptr ? def->GetTemplateName() : std::string());
  filer.WriteInt16(topic->CopyNo);
  filer.WriteInt16(topic->Position);
}

void TTopicStack::Load(TKBFiler& filer) {
  FreeAll();
  Title = filer.ReadString();
  TTopicStackAbstract::Load(filer);
  // ReadItem must return an item even when its form is unknown, so those are dropped here, from
  // the end because FreeAt moves the later ones down.
  for (std::int32_t i = Count() - 1; i >= 0; --i) {
    if (Topic(i)->FormNo < 0) FreeAt(i);
  }
  auto* current = static_cast<TTopic*>(ReadItem(filer));
  CurrentTopic = *current;
  DisposeRecord(current);
}

void TTopicStack::Save(TKBFiler& filer) {
  filer.WriteString(Title);
  TTopicStackAbstract::Save(filer);
  WriteItem(filer, &CurrentTopic);
}

void TTopicStack::RemoveCopy(const std::vector<std::int32_t>& forms, std::int16_t copy) {
  for (std::int32_t i = Count() - 1; i >= 0; --i) {
    TTopic* topic = Topic(i);
    if (std::find(forms.begin(), forms.end(), topic->FormNo) == forms.end()) continue;
    if (topic->CopyNo == copy) {
      FreeAt(i);
    } else if (topic->CopyNo > copy) {
      // Removing copy 1 turns copy 2 into 1, in step with the form's remaining copies.
      --topic->CopyNo;
    }
  }
}
