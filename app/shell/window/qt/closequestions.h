// The questions before the main window closes: the open return closes
// first, with its own questions, then the user is asked whether to end
// while other programs still use the program's objects. The update
// program's request to close for an install asks them once, ahead of the
// close it then makes.
#pragma once

class IHostWindow;
class TLiveObjects;

class TCloseQuestions {
 public:
  TCloseQuestions(IHostWindow& host, TLiveObjects& liveObjects);

  // A close of the window: the questions, unless already agreed to; False
  // keeps the window (and its settings unwritten).
  bool MayClose();
  // The update program's request: the questions now; True lets the close
  // that follows ask nothing more.
  bool Agree();
  // From the first question of a close until it is refused: a window that
  // is closing takes no file handed over, and one that has closed opens none.
  bool Closing() const { return closing_; }

 private:
  bool Ask();

  IHostWindow& host_;
  TLiveObjects& liveObjects_;
  bool agreed_ = false;
  bool closing_ = false;
};
