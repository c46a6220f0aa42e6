// The hourglass shown while the computer thinks.
#pragma once

/// Shows the wait cursor over the whole application for the lifetime of the object.
class WaitCursor {
  public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};
