// SPDX-License-Identifier: MIT
// Which way the window draws its picture, by the driver it is given.
#include "backends/sdl/painters/picture_path.h"

#include <gtest/gtest.h>

namespace nascora {
namespace {

TEST(PicturePath, SoftwareRasterizersAreKnownByName) {
    EXPECT_TRUE(software_rasterizer("llvmpipe (LLVM 15.0.6, 256 bits)"));
    EXPECT_TRUE(software_rasterizer("softpipe"));
    EXPECT_TRUE(software_rasterizer("Software Rasterizer (swrast)"));
    EXPECT_FALSE(software_rasterizer("AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6)"));
    EXPECT_FALSE(software_rasterizer(""));
    EXPECT_TRUE(draws_with_opengl(nullptr));
    EXPECT_TRUE(draws_with_opengl(""));
    EXPECT_FALSE(draws_with_opengl("software"));
    EXPECT_FALSE(draws_with_opengl("opengl"));
}

}  // namespace
}  // namespace nascora
