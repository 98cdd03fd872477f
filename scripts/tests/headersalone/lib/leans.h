// Uses std::string without including <string>: builds only after an includer
// that included it first (lib/names.cpp), not alone.
#pragma once

inline std::size_t NameLength(const std::string& name) { return name.size(); }
