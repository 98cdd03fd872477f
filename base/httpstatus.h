// The HTTP status codes the program's requests test their answers for.
#pragma once

inline constexpr int kHttpOk = 200;
inline constexpr int kHttpPartialContent = 206;  // the answer to a byte range
