#pragma once
// A test aid for end-to-end runs: when the environment variable
// CURVE_TEXT_DUMP names a file, SIGUSR1 makes the program write the texts of
// every visible window into that file (written beside it and renamed into
// place, so a reader never sees half a dump).  Without the variable nothing is
// installed.
//
// Format, one line each, fields separated by a tab, tabs and line breaks in a
// text written as \t and \n (a backslash as \\):
//   window<TAB>objectName<TAB>title<TAB>id       for each visible top-level window
//                                                (id: its native window, 0 if none)
//   objectName<TAB>class<TAB>text<TAB>x,y,w,h    for each visible control of it
//                                                (its rectangle in the window)
// Controls are line edits (a password box as one '*' a character, never its
// text), labels, buttons (option buttons and check boxes
// add " [x]" when checked), frames (their caption), combo boxes (current text), list widgets (the
// items joined by \n) and text edits (plain text).
#include <QString>

class QObject;

namespace curve {

// The dump as it would be written now.
QString widgetTextDump();

// Installs the SIGUSR1 handler (on Windows: the request file of
// text_dump_windows.cpp) when CURVE_TEXT_DUMP is set; true when installed.
bool installTextDump(QObject* owner);

} // namespace curve
