// Which of two descriptions of a file is newer.
#pragma once

class TFileVersion;

// 1 when A's version number (FileVersionMS, then FileVersionLS, unsigned)
// is higher, -1 when B's is, 0 when they are equal.
int CompareVersionNumbers(const TFileVersion& a, const TFileVersion& b);
// CompareVersionNumbers; when that is 0 and A has no version number, the
// last-write times decide (high half first).
int CompareFileVersions(const TFileVersion& a, const TFileVersion& b);
