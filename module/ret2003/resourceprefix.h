// The prefix of the 2003 module's resource names ("Ret2003_Index"): the
// module data compiler writes the resources under it and the module reads
// its definition by it.
#pragma once

inline constexpr char kRet2003ResourcePrefix[] = "Ret2003";
