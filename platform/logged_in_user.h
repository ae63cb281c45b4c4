#pragma once
// The user who logged in, for the screens that name them (the engineer's
// report).  The shell provides one to the screen registry and the login
// screen fills it in; without one, or before a login, the name is empty.
#include <QString>

#include "platform/screen_registry.h"

namespace curve {

struct LoggedInUser {
    QString name; // as accepted at the login, without surrounding blanks
};

inline QString loggedInUserName(const ScreenRegistry& screens) {
    const LoggedInUser* user = screens.service<LoggedInUser>();
    return user ? user->name : QString();
}

} // namespace curve
