// Sets a busy flag for the life of the object, and clears it also when the
// work in between throws: the guard against re-entering a routine through
// the events it fires.
#pragma once

class TBusyFlag {
 public:
  explicit TBusyFlag(bool& flag) : flag_(flag) { flag_ = true; }
  ~TBusyFlag() { flag_ = false; }
  TBusyFlag(const TBusyFlag&) = delete;
  TBusyFlag& operator=(const TBusyFlag&) = delete;

 private:
  bool& flag_;
};
