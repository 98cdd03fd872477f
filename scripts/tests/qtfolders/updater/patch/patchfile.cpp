#include <cstdint>
#include <QByteArray>
