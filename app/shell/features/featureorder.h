// The order the program's features start in: each after the features it
// needs, in the order they are listed otherwise. A need no listed feature
// answers is passed over (that feature goes without the service, as each
// feature does when a service is not offered); two features of one name,
// or features that need each other, are refused.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "app/host/featureneeds.h"
#include "platform/exception.h"

class EFeatureOrder : public Exception {
 public:
  explicit EFeatureOrder(const std::string& message) : Exception(message) {}
};

// The indexes of Features in their start order.
std::vector<std::size_t> StartOrder(const std::vector<TFeatureNeeds>& features);
