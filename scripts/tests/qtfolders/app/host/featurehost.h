#include <QKeySequence>
