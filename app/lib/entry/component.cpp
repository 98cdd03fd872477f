/*
 * Keeps two kinds of link between components: a tree of owners and owned, and pairs that watch
 * each other. Each link is recorded at both ends, so it must be made and cut at both. Notification
 * carries an insert or a removal down the tree, and on a removal the base version first drops the
 * watch on the component that leaves.
 */
#include "app/lib/entry/component.h"

#include <algorithm>

namespace {

bool Erase(std::vector<TKBComponent*>& list, TKBComponent* item) {
  const auto found = std::find(list.begin(), list.end(), item);
  if (found == list.end()) return false;
  list.erase(found);
  return true;
}

}  // namespace

TKBComponent::~TKBComponent() {
  // Being told can lead back to watchers_ through Unwatch, so the loop walks a copy.
  const std::vector<TKBComponent*> watchers = watchers_;
  for (TKBComponent* other : watchers) {
    Erase(other->watchers_, this);
    other->Notification(this, TOperation::Remove);
  }
  watchers_.clear();
  if (owner_) owner_->RemoveComponent(this);
  while (!components_.empty()) {
    TKBComponent* last = components_.back();
    // Off the list and without an owner, its destructor does not call RemoveComponent on this one.
    components_.pop_back();
    last->owner_ = nullptr;
    delete last;
  }
}

void TKBComponent::InsertComponent(TKBComponent* component) {
  if (!component || component->owner_ == this) return;
  if (component->owner_) component->owner_->RemoveComponent(component);
  component->owner_ = this;
  components_.push_back(component);
  Notification(component, TOperation::Insert);
}

void TKBComponent::RemoveComponent(TKBComponent* component) {
  if (!component || component->owner_ != this) return;
  // Told while the component is still in the list, so it hears of its own removal too.
  Notification(component, TOperation::Remove);
  Erase(components_, component);
  component->owner_ = nullptr;
}

void TKBComponent::FreeNotification(TKBComponent* other) {
  if (!other || other == this) return;
  if (std::find(watchers_.begin(), watchers_.end(), other) != watchers_.end()) return;
  watchers_.push_back(other);
  other->watchers_.push_back(this);
}

void TKBComponent::RemoveFreeNotification(TKBComponent* other) { Unwatch(other); }

void TKBComponent::Unwatch(TKBComponent* other) {
  if (!other) return;
  Erase(watchers_, other);
  Erase(other->watchers_, this);
}

void TKBComponent::Notification(TKBComponent* component, TOperation operation) {
  if (operation == TOperation::Remove) Unwatch(component);
  // A copy: a component told may insert or remove others.
  const std::vector<TKBComponent*> owned = components_;
  for (TKBComponent* c : owned) c->Notification(component, operation);
}
