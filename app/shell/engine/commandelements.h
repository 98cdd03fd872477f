// The command-state elements are named beside the command state itself.
#pragma once

#include "app/viewer/view/commandelements.h"
