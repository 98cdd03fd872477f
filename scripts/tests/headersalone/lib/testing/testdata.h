// Compiles alone with the settings of the test program it serves, which
// defines where its data is.
#pragma once

inline const char* TestDataFolder() { return FIXTURE_TEST_DATA; }
