/*
 * Exits with 0 when the name and the data folder are both non-empty, otherwise 1; the build must
 * define FIXTURE_TEST_DATA.
 */
#include "lib/names.h"
#include "lib/testing/testdata.h"

int main() { return FirstName().empty() || TestDataFolder()[0] == '\0'; }
