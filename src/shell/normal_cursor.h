#pragma once

#include <QApplication>

namespace pix {

// A dialog shows the ordinary cursor even while a command holds the wait cursor.
class NormalCursor {
  public:
    NormalCursor() {
        for (; QApplication::overrideCursor(); ++count_)
            QApplication::restoreOverrideCursor();
    }
    ~NormalCursor() {
        for (int i = 0; i < count_; ++i)
            QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    NormalCursor(const NormalCursor&) = delete;
    NormalCursor& operator=(const NormalCursor&) = delete;

  private:
    int count_ = 0;
};

} // namespace pix
