// A path shortened to a width by replacing the middle of its folders with
// "...", keeping the file name; a file name that alone is too wide is cut
// at its end with "...".
#pragma once

#include <functional>
#include <string>

std::string ElidePath(const std::string& path, int width, const std::function<int(const std::string&)>& textWidth);
