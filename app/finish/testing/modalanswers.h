// Answers the modal windows of a test as they open, in turn: each answer
// gets the next window, and what each showed is kept (a message box's
// text, any other dialog's title).
#pragma once

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QString>
#include <QTimer>
#include <functional>
#include <vector>

class TModalAnswers {
 public:
  using Answer = std::function<void(QWidget& window)>;

  explicit TModalAnswers(std::vector<Answer> answers) : answers_(std::move(answers)) {
    QObject::connect(&timer_, &QTimer::timeout, [this] { AnswerNext(); });
    timer_.start(kPollMilliseconds);
  }

  std::size_t Answered() const { return next_; }
  std::vector<QString> Seen;

  // Accepts a dialog or a message box (OK, Continue, Yes).
  static void Accept(QWidget& window) { static_cast<QDialog&>(window).accept(); }

 private:
  static constexpr int kPollMilliseconds = 5;

  void AnswerNext() {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || modal == last_ || next_ >= answers_.size()) return;
    last_ = modal;
    auto* box = qobject_cast<QMessageBox*>(modal);
    Seen.push_back(box ? box->text() : modal->windowTitle());
    answers_[next_++](*modal);
  }

  std::vector<Answer> answers_;
  std::size_t next_ = 0;
  QWidget* last_ = nullptr;
  QTimer timer_;
};
