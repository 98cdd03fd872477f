// The module's general options that the client reads by name: whether a
// new return takes the host's preparer and partner, and whether a return
// brought forward keeps last year's.
#pragma once

inline constexpr char kOptionCarryforwardPreparer[] = "CarryforwardPreparer";
inline constexpr char kOptionCarryforwardPartner[] = "CarryforwardPartner";
inline constexpr char kOptionDefaultPreparer[] = "DefaultPreparer";
inline constexpr char kOptionDefaultPartner[] = "DefaultPartner";
