// SPDX-License-Identifier: MIT
// The shaders that draw the page straight onto the window "sharp
// bilinear": each page pixel a solid block, only the seams between blocks
// blended, as scaling the page up by whole factors (nearest neighbour) and
// that down to the window (linear) would give, in one pass.
#pragma once

#include <string>

namespace nascora {

// The vertex attribute: the corners of the picture, (0, 0) at the top left
// and (1, 1) at the bottom right.
constexpr const char* kCornerAttribute = "corner";
// The uniforms: the texture, its size in texels, and the whole factor per
// axis it would be scaled up by first (at a whole multiple of the texture's
// size, that multiple: every texel one solid block).
constexpr const char* kTextureUniform = "picture";
constexpr const char* kTextureSizeUniform = "texels";
constexpr const char* kFactorUniform = "factor";

// The shaders' text for desktop OpenGL 2.1 (GLSL 1.10) or OpenGL ES 2.0
// (GLSL ES 1.00).
std::string sharp_bilinear_vertex_shader(bool es);
std::string sharp_bilinear_fragment_shader(bool es);

}  // namespace nascora
