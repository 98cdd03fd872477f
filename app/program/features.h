// The program's composition of its feature folders: the registrations the
// main window calls on its feature host, in the order their commands take
// in the menus.
#pragma once

#include <string>
#include <vector>

#include "app/host/featurehost.h"

// The program's features in their start order (app/shell/features/featureorder.h).
std::vector<TFeatureRegistration> ProgramFeatures();

// The fonts the features draw with, for this user when they are not
// installed yet: the review marks' font from the program's folder.
void InstallProgramFonts(const std::string& programFolder);
