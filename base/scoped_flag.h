#pragma once
// Holds a flag at one value while a scope runs and sets it to another when the scope ends,
// however it ends: a hand abandoned by a command unwinds through it.

namespace larkspur {

template <class T>
class ScopedFlag {
 public:
  ScopedFlag(T& flag, T during, T after) : flag_(flag), after_(after) { flag_ = during; }
  ~ScopedFlag() { flag_ = after_; }
  ScopedFlag(const ScopedFlag&) = delete;
  ScopedFlag& operator=(const ScopedFlag&) = delete;

 private:
  T& flag_;
  T after_;
};

}  // namespace larkspur
