// The sound library's noise hidden on the probing thread only, through the
// real ALSA library: what other threads write meanwhile still arrives, and
// the same message elsewhere still prints.
#include "backends/sdl/sdl_quiet_stderr.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <thread>

namespace nascora {
namespace {

using OpenPcm = int (*)(void** pcm, const char* name, int stream, int mode);

TEST(QuietLibrary, HidesTheSoundLibraryOnTheProbingThreadOnly) {
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!alsa) GTEST_SKIP() << "ALSA is not installed";
    auto open_pcm = reinterpret_cast<OpenPcm>(dlsym(alsa, "snd_pcm_open"));
    ASSERT_NE(open_pcm, nullptr);
    auto probe = [&] {
        void* pcm = nullptr;
        EXPECT_NE(open_pcm(&pcm, "nascora_no_such_card", 0, 0), 0);
    };

    ::testing::internal::CaptureStderr();
    {
        QuietLibrary quiet(QuietLibrary::sound);
        probe();
        std::thread other([] { std::fprintf(stderr, "a line of another thread\n"); });
        other.join();
    }
    std::string quiet_output = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(quiet_output, "a line of another thread\n");

    ::testing::internal::CaptureStderr();
    probe();  // no longer quiet: ALSA's line, as ALSA prints it
    std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(said.rfind("ALSA lib ", 0), 0u) << said;
    EXPECT_NE(said.find("nascora_no_such_card"), std::string::npos) << said;
    dlclose(alsa);
}

}  // namespace
}  // namespace nascora
