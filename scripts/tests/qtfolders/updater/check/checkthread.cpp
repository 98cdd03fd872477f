#include <QNetworkProxy>
