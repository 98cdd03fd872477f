#include "module/calc/Quarter.h"
// #include <QString> in a comment
