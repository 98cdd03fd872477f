#include "app/lib/events/qt/pendinglayouts.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

namespace {

// Counts the layout requests delivered while it watches.
class TLayoutRequestCount : public QObject {
 public:
  TLayoutRequestCount() { QCoreApplication::instance()->installEventFilter(this); }
  ~TLayoutRequestCount() override { QCoreApplication::instance()->removeEventFilter(this); }
  int Delivered = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::LayoutRequest) ++Delivered;
    return false;
  }
};

// Each pass lays out one level more of the widget tree; a guard against a
// widget that asks again each time it is laid out.
constexpr int kMostPasses = 64;

}  // namespace

void LayOutPendingRequests() {
  TLayoutRequestCount count;
  for (int pass = 0; pass < kMostPasses; ++pass) {
    count.Delivered = 0;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    if (count.Delivered == 0) return;
  }
}
