// SPDX-License-Identifier: MIT
// The sound library's noise hidden at its source, through the real ALSA
// library, on whichever thread it probes; stderr itself stays as it was,
// so what the program writes meanwhile still arrives.
#include "backends/sdl/window/sdl_quiet_stderr.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <thread>

namespace nascora {
namespace {

using OpenPcm = int (*)(void** pcm, const char* name, int stream, int mode);

TEST(QuietSoundLibrary, HidesAlsaOnEveryThreadAndNothingElse) {
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!alsa) GTEST_SKIP() << "ALSA is not installed";
    auto open_pcm = reinterpret_cast<OpenPcm>(dlsym(alsa, "snd_pcm_open"));
    ASSERT_NE(open_pcm, nullptr);
    auto probe = [&] {
        void* pcm = nullptr;
        EXPECT_NE(open_pcm(&pcm, "nascora_no_such_card", 0, 0), 0);
    };

    ::testing::internal::CaptureStderr();
    probe();
    std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("nascora_no_such_card"), std::string::npos) << "ALSA speaks: " << said;

    quiet_sound_library();
    ::testing::internal::CaptureStderr();
    probe();
    std::thread other([&] {
        probe();
        std::fprintf(stderr, "a line of another thread\n");
    });
    other.join();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "a line of another thread\n");
    dlclose(alsa);
}

}  // namespace
}  // namespace nascora
