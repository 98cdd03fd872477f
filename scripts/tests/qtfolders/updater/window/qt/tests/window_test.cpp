#include <QSignalSpy>
