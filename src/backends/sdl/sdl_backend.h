// The window backend: an SDL2 window showing the visible page at the 4:3
// shape of the monitor the picture was made for, SDL key events turned into
// PC key codes, and the speaker tone through SDL audio.
#pragma once

#include <memory>

#include "backends/sdl/window_options.h"
#include "platform/backend.h"

namespace nascora {

class SdlBackend : public Backend {
public:
    explicit SdlBackend(const WindowOptions& options = {});
    ~SdlBackend() override;

    bool open(std::string& why) override;
    void close() override;
    void present(const Page& page, const Palette& palette) override;
    bool collect(KeyRing& ring) override;
    bool wait(int ms) override;
    void tone(int hz) override;
    uint64_t ticks() override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace nascora
