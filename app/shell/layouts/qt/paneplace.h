// A pane's place in a window, filled when it first shows or is first asked
// for. The widgets that fill it take the place's position in the window's
// Tab order, as if they had been made with the window: a pane built late
// would otherwise come last.
#pragma once

#include <QWidget>
#include <functional>

class TPanePlace : public QWidget {
 public:
  enum class TFillWhen {
    // As the place first shows.
    Shown,
    // Once the events already queued when the place shows have run, and
    // only if it still shows then: a page that shows as the window shows
    // and that the window's queued start hides again (the start page
    // behind a return opened at start) is not built until it shows again.
    StillShown,
  };
  // fill: makes the pane's widgets as children of the place.
  TPanePlace(std::function<void(TPanePlace&)> fill, QWidget* parent, TFillWhen when = TFillWhen::Shown);

  // Fills the place once; later calls do nothing.
  void Fill();
  bool Filled() const { return filled_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // Moves the place's widgets, in the order they were made, to follow the
  // place in the window's focus chain.
  void TakeTabPlace();

  std::function<void(TPanePlace&)> fill_;
  TFillWhen when_;
  bool filled_ = false;
};
