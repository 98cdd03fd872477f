// The system's texts as a label shows them: Windows-1252, with its CR line
// breaks as the label's line breaks.
#pragma once

#include <QString>
#include <string_view>

QString DisplayText(std::string_view text);
