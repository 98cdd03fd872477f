// An icon whose image file is read when it is first drawn, and that then
// draws as QIcon(file) does. QIcon(file) decodes its image at once: a
// window whose commands' images show only in menus and in tool-bar buttons
// of other layouts decodes none of those at its start.
#pragma once

#include <QIcon>
#include <QString>

QIcon FileIconReadWhenDrawn(const QString& file);
