/*
 * Doubles an integer; the result must fit int32_t, as signed overflow is undefined.
 */
#include <cstdint>

int32_t Twice(int32_t n) { return 2 * n; }
