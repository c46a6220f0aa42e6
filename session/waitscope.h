// The wait cursor for the length of a scope, while the session searches inside a command.
#pragma once

#include "session/sessionlistener.h"

class WaitScope {
  public:
    explicit WaitScope(SessionListener& listener) : listener_(listener) { listener_.BeginWait(); }
    ~WaitScope() { listener_.EndWait(); }
    WaitScope(const WaitScope&) = delete;
    WaitScope& operator=(const WaitScope&) = delete;

  private:
    SessionListener& listener_;
};
