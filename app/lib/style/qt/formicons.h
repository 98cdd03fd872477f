// A form set's form icons as the window shows them: each image of the plain
// list, with the highlighted list's image of the same place as its look
// under the mouse and when chosen. Made once per pair of lists.
#pragma once

#include <QIcon>
#include <vector>

struct ImageList;

const std::vector<QIcon>& FormIcons(const ImageList* plain, const ImageList* highlighted);
// The icon of that place; a null icon for a place the lists do not hold.
QIcon FormIcon(const ImageList* plain, const ImageList* highlighted, int index);
