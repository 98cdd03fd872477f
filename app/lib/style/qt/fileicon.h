// Icons made when first drawn. QIcon(file) decodes its image at once: a
// window whose commands' images show only in menus and in tool-bar buttons
// of other layouts decodes none of those at its start.
#pragma once

#include <QIcon>
#include <QString>
#include <QStringList>
#include <functional>

// An icon whose image file is read when it is first drawn, and that then
// draws as QIcon(file) does. A file is read as the format its name ends in.
QIcon FileIconReadWhenDrawn(const QString& file);

// An icon that Make makes when it is first drawn or measured, and that then
// draws as Make's icon.
QIcon IconMadeWhenDrawn(std::function<QIcon()> make);

// The icon of the images in Files (one for each size it draws at), each read
// as the format its name ends in; a null icon when one of them cannot be read.
QIcon ReadIconFiles(const QStringList& files);
