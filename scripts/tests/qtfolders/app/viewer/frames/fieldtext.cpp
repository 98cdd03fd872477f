#include <vector>
  #  include <QFont>  // the model measures nothing
