// A feature by name and the features whose services it takes: the program
// starts the features it is composed of each after those it needs, in the
// order they are listed otherwise (app/shell/features/featureorder.h).
#pragma once

#include <string>
#include <vector>

struct TFeatureNeeds {
  std::string Name;
  std::vector<std::string> Needs;
};
