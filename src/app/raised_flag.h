#pragma once

namespace pix {

// Holds one of the window's 0/1 state flags at 1 from its making until lower() or the end of
// the scope, whichever comes first, failures included; then the flag is 0.
class RaisedFlag {
  public:
    explicit RaisedFlag(int& flag) : flag_(flag) { flag_ = 1; }
    ~RaisedFlag() { lower(); }
    RaisedFlag(const RaisedFlag&) = delete;
    RaisedFlag& operator=(const RaisedFlag&) = delete;

    // Drops the flag early: before a message or a page is shown, for instance, which must see
    // it at 0.
    void lower() { flag_ = 0; }

  private:
    int& flag_;
};

} // namespace pix
