// The installed family each font name the program asks for comes out as.
//
// A font asked for by a name that is no installed family (a page's
// "Arial", the default "Sans Serif" of a desktop without a theme) makes Qt
// sort every installed font, on the thread that asks, for the family to
// show in its place. The start finds those families beside it
// (app/shell/startfonts.h) and keeps them here; the window asks for its
// fonts by the family they come out as, and Qt finds it at once.
#pragma once

#include <QString>
#include <string>
#include <vector>

// A name the program asks fonts by and the installed family it stands for.
struct TInstalledFamily {
  std::string Name;
  std::string Family;
};

// Keeps what the start found, in place of what was kept before. On the
// thread of the window, before its fonts are made.
void KeepInstalledFamilies(const std::vector<TInstalledFamily>& families);

// The installed family kept for the name (in any case), else the name
// itself: Qt then finds what stands in for it.
QString InstalledFamily(const QString& name);
