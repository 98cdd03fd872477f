// Texts between the return (Windows-1252, lines ended by CR LF) and the
// dialogs' text boxes (Unicode, lines ended by LF).
#pragma once

#include <QString>
#include <string>

QString MemoQString(const std::string& text);
std::string MemoText(const QString& text);
