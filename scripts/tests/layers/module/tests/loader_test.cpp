#include <gtest/gtest.h>
#include "module/classids.h"
#include "app/shell/moduleloader.h" // a comment: with colons
