#include "app/lib/text/qt/screentext.h"
void ShowReturn(QLabel* name, const std::string& client) {
  name->setText(QString::fromStdString(client));
  name->setText(ScreenText(client));
  // The name was shown through QString::fromStdString once: a comment is no call.
}
