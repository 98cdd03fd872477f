#include <vector>
  #  include <QFont>  // the frames measure nothing
