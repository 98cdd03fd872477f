// The framework's own tests rank with its own files.
#include "framework/filer.h"
#include "framework/header/fileheader.h"
