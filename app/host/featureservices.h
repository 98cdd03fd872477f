// The services features offer each other through their host, each kept
// under its type: the type is an interface declared in a small header both
// sides include, so that a feature uses another's service without naming
// its classes.
#pragma once

#include <map>
#include <typeindex>
#include <typeinfo>

class TFeatureServices {
 public:
  // Offers Service under its type; null withdraws the one offered.
  template <class Service>
  void Offer(Service* service) {
    if (service == nullptr) offered_.erase(typeid(Service));
    else offered_[typeid(Service)] = service;
  }
  // The service offered under the type; null when none is.
  template <class Service>
  Service* Find() const {
    const auto found = offered_.find(typeid(Service));
    return found != offered_.end() ? static_cast<Service*>(found->second) : nullptr;
  }

 private:
  std::map<std::type_index, void*> offered_;
};
