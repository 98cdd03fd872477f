// The help window's page view: a text browser that reads the pages of the
// help collection (qthelp addresses) from the help engine and keeps the
// pages shown in its history for Back and Forward.
#pragma once

#include <QTextBrowser>

namespace help {

class THelpCollection;

class THelpBrowser : public QTextBrowser {
 public:
  THelpBrowser(const THelpCollection& collection, QWidget* parent);

  QVariant loadResource(int type, const QUrl& name) override;

 private:
  const THelpCollection& collection_;
};

}  // namespace help
