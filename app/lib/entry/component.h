// Components: objects owned by another component (a form owns its controls
// and controllers), told when components of their owner come and go, and
// told when a component they watch is freed, so that no reference outlives
// what it points to.
#pragma once

#include <string>
#include <utility>
#include <vector>

enum class TOperation { Insert, Remove };

class TKBComponent {
 public:
  TKBComponent() = default;
  // Tells the watchers and the owner, then frees the owned components,
  // the last first.
  virtual ~TKBComponent();
  TKBComponent(const TKBComponent&) = delete;
  TKBComponent& operator=(const TKBComponent&) = delete;

  TKBComponent* Owner() const { return owner_; }
  int ComponentCount() const { return static_cast<int>(components_.size()); }
  TKBComponent* Component(int index) const { return components_.at(static_cast<std::size_t>(index)); }
  // Takes ownership (from a former owner too) and tells this component's
  // Notification, which passes it to every owned component.
  void InsertComponent(TKBComponent* component);
  // Gives ownership back to the caller, telling as InsertComponent does.
  void RemoveComponent(TKBComponent* component);

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  // Other's Notification is told (Remove) when this component is freed;
  // the watch ends by itself when Other goes first.
  void FreeNotification(TKBComponent* other);
  void RemoveFreeNotification(TKBComponent* other);

  // The component's properties are being read (a form being loaded):
  // property writers only store their values meanwhile.
  bool Loading() const { return loading_; }
  void SetLoading(bool loading) { loading_ = loading; }

  // A component was inserted into or removed from this component's owner,
  // or a watched component is being freed. The base passes the news on to
  // the owned components; overrides call it.
  virtual void Notification(TKBComponent* component, TOperation operation);

 private:
  void Unwatch(TKBComponent* other);

  TKBComponent* owner_ = nullptr;
  std::vector<TKBComponent*> components_;
  std::vector<TKBComponent*> watchers_;  // both ways: who is told about whom
  std::string name_;
  bool loading_ = false;
};

// A new component of type T owned by Owner.
template <class T, class... Args>
T* NewComponent(TKBComponent& owner, Args&&... args) {
  T* component = new T(std::forward<Args>(args)...);
  owner.InsertComponent(component);
  return component;
}

// A form: the component that owns a window's controls and controllers.
class TKBForm : public TKBComponent {};
