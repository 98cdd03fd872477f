/*
 * Collects a client's group items once and hands them out as a plain list, skipping null entries;
 * without a client the list is empty.
 */
#include "app/print/attach/attachments.h"

#include "framework/collection.h"
#include "framework/datamodel.h"
#include "framework/module/ikbclient.h"

TClientAttachments::TClientAttachments(IKBClient* client)
    : collection_(client ? client->CollectGroupItems() : nullptr) {}

// Defined here because unique_ptr needs the complete TKBCollection to delete it.
TClientAttachments::~TClientAttachments() = default;

std::vector<TAttachmentAbstract*> TClientAttachments::Items() const {
  std::vector<TAttachmentAbstract*> items;
  for (std::int32_t i = 0; collection_ && i < collection_->Count(); ++i)
    if (auto* item = static_cast<TAttachmentAbstract*>(collection_->At(i))) items.push_back(item);
  return items;
}
