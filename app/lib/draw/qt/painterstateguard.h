// A painter's state kept over a scope: a drawing routine that changes the
// painter's clip, pen or brush for its own work restores the painter before
// it returns, also when an exception passes.
#pragma once

class QPainter;

// Saves the painter's state on construction and restores it on every path
// out of the scope.
class TPainterStateGuard {
 public:
  explicit TPainterStateGuard(QPainter& painter);
  ~TPainterStateGuard();
  TPainterStateGuard(const TPainterStateGuard&) = delete;
  TPainterStateGuard& operator=(const TPainterStateGuard&) = delete;

 private:
  QPainter& painter_;
};
