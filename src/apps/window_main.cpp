// SPDX-License-Identifier: MIT
// The program in its window. The command line and the settings file only
// choose how the window starts; the program itself takes nothing but keys.
// The program runs on a thread of its own; this thread owns the window.
#include <cstdlib>

#include "apps/file_size_limit.h"
#include "apps/standard_streams.h"
#include "apps/window_command_line.h"
#include "apps/window_icon.h"
#include "backends/desktop/endings/ending_signals.h"
#include "backends/desktop/settings/window_settings.h"
#include "backends/sdl/sdl_backend.h"
#include "backends/sdl/sound/sound_without_home.h"
#include "shell/shell.h"

int main(int argc, char** argv) {
    nascora::ignore_broken_pipes();
    nascora::open_standard_streams();
    nascora::end_on_signals();
    nascora::keep_sound_out_of_missing_home();
    nascora::fail_writes_past_file_size_limit();
    nascora::WindowCommandLine line = nascora::read_window_command_line(argc, argv);
    if (std::optional<int> code = nascora::answer_without_window(line)) return *code;
    line.options.icon = nascora::kWindowIcon;
    line.options.icon_size = nascora::kWindowIconSize;
    line.options.app_id = NASCORA_APP_ID;
    nascora::WindowSettings settings(line.settings ? nascora::window_settings_place(std::getenv)
                                                   : nascora::SettingsPlace());
    settings.read_into(line.options);
    nascora::WindowPlace place;
    line.options.left = &place;
    // Saved as soon as it settles, so that an end from outside (a signal,
    // the display lost) loses no more than the last moment's change.
    line.options.settled = [&settings](const nascora::WindowPlace& now) { settings.write(now); };
    nascora::SdlBackend window(line.options);
    int code = window.run([] { nascora::main(); });
    if (place.width > 0) settings.write(place);
    return code;
}
