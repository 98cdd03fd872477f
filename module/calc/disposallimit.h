// How many disposals a return holds: the calculation works each disposal
// (a row of the disposal table) on a copy of its own of the gains working
// sheet, so the table holds no more rows than that form has copies.
#pragma once

#include <cstdint>

#include "framework/fieldref.h"

inline constexpr char kDisposalTableName[] = "SA108MasterTable";
inline constexpr std::int32_t kMostDisposals = kMostFormCopies;
