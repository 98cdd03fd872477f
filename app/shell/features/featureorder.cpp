#include "app/shell/features/featureorder.h"

#include <map>

namespace {

// The index of each named feature; an unnamed one cannot be needed.
std::map<std::string, std::size_t> IndexByName(const std::vector<TFeatureNeeds>& features) {
  std::map<std::string, std::size_t> index;
  for (std::size_t i = 0; i < features.size(); ++i) {
    if (features[i].Name.empty()) continue;
    if (!index.emplace(features[i].Name, i).second) throw EFeatureOrder("Two features are named " + features[i].Name);
  }
  return index;
}

}  // namespace

// Repeatedly starts the first listed feature whose listed needs have all
// started: the list's order wherever the needs allow it.
std::vector<std::size_t> StartOrder(const std::vector<TFeatureNeeds>& features) {
  const std::map<std::string, std::size_t> index = IndexByName(features);
  std::vector<bool> started(features.size(), false);
  std::vector<std::size_t> order;
  const auto ready = [&](const TFeatureNeeds& feature) {
    for (const std::string& need : feature.Needs) {
      const auto found = index.find(need);
      if (found != index.end() && !started[found->second]) return false;
    }
    return true;
  };
  while (order.size() < features.size()) {
    std::size_t next = 0;
    while (next < features.size() && (started[next] || !ready(features[next]))) ++next;
    if (next == features.size()) throw EFeatureOrder("Features need each other: none of them can start first");
    started[next] = true;
    order.push_back(next);
  }
  return order;
}
