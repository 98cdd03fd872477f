#include <QLockFile>
