// SPDX-License-Identifier: MIT
// The program in a web page. When it ends the page says so, and a key
// starts it again from the title.
#include "backends/web/web_backend.h"
#include "platform/platform.h"
#include "shell/shell.h"

int main() {
    nascora::WebBackend page;
    for (;;) {
        int code = nascora::run_program(page, [] { nascora::main(); });
        page.ended(code);
    }
}
