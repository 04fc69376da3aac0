#pragma once

namespace pix {

// Holds one of the window's 0/1 state flags at 1 for a scope and puts it back to 0 when the
// scope ends, failures included.
class RaisedFlag {
  public:
    explicit RaisedFlag(int& flag) : flag_(flag) { flag_ = 1; }
    ~RaisedFlag() { flag_ = 0; }
    RaisedFlag(const RaisedFlag&) = delete;
    RaisedFlag& operator=(const RaisedFlag&) = delete;

  private:
    int& flag_;
};

} // namespace pix
