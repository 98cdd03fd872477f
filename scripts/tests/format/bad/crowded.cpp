/*
 * Doubles and triples an integer; the product must fit int32_t, as signed overflow is undefined.
 */
#include <cstdint>

int32_t Twice(int32_t n) { return 2 * n; }

int32_t Thrice( int32_t n ){
return 3*n;}
