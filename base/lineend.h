// The line end of the texts the programs write and read (questions, logs,
// XML, patch descriptions): a carriage return and a line feed, as the
// formats and the stored files have it.
#pragma once

inline constexpr char kLineEnd[] = "\r\n";
