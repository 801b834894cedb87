// SPDX-License-Identifier: MIT
// A window program started without a console (a double-click, a shortcut)
// would say its later troubles to no one: a damaged settings file, a window
// that cannot be opened. While an ErrorBoxes lives, every line written to
// standard error is shown in a message box of its own instead.
#pragma once

#include <string>
#include <thread>

namespace nascora::win32 {

class ErrorBoxes {
public:
    // Standard error from now on goes into a pipe whose lines a thread of
    // its own shows; nothing changes when the pipe cannot be made.
    ErrorBoxes();
    // Waits until the last line's box has been closed: a program that
    // could not open its window ends once its reason has been read.
    ~ErrorBoxes();
    ErrorBoxes(const ErrorBoxes&) = delete;
    ErrorBoxes& operator=(const ErrorBoxes&) = delete;

private:
    void show_lines(void* pipe);
    std::thread shower_;
};

}  // namespace nascora::win32
