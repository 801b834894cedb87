// Placeholder until the window is built: no window can be opened.
#include "platform/sdl_backend.h"

#include <chrono>

namespace nascora {

// Refuses to open and says why, drops pictures and tones, and reports false for input and waiting;
// only the clock gives a real value.
struct SdlBackend::Impl {};

SdlBackend::SdlBackend() : impl_(std::make_unique<Impl>()) {}
SdlBackend::~SdlBackend() = default;

bool SdlBackend::open(std::string& why) {
    why = "the window is not built yet";
    return false;
}

void SdlBackend::close() {}
void SdlBackend::present(const Page&, const Palette&) {}
bool SdlBackend::collect(KeyRing&) { return false; }
bool SdlBackend::wait(int) { return false; }
void SdlBackend::tone(int) {}

uint64_t SdlBackend::ticks() {
    using namespace std::chrono;
    // A steady clock never steps back, so differences measure elapsed time; one value alone is no
    // time of day.
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace nascora
