// A base header that reaches up into the framework.
#pragma once
  #  include "framework/filer.h"
#include <string>
