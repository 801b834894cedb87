// SPDX-License-Identifier: MIT
#include "backends/sdl/sharp_bilinear_shader.h"

namespace nascora {

namespace {

std::string version(bool es) {
    return es ? "#version 100\n" : "#version 110\n";
}

}  // namespace

std::string sharp_bilinear_vertex_shader(bool es) {
    return version(es) + R"(
attribute vec2 corner;
varying vec2 at;
void main() {
    at = corner;
    gl_Position = vec4(corner.x * 2.0 - 1.0, 1.0 - corner.y * 2.0, 0.0, 1.0);
}
)";
}

std::string sharp_bilinear_fragment_shader(bool es) {
    // Within a texel the sample point stays on its centre, except within
    // half a pixel of the scaled-up picture from its edge, where it moves
    // across the seam at `factor` times the speed: the linear filter then
    // mixes the two texels with the weights the two passes would give.
    // The texture holds the pixels' bytes as B, G, R, A.
    return version(es) + R"(
#ifdef GL_ES
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
#endif
uniform sampler2D picture;
uniform vec2 texels;
uniform vec2 factor;
varying vec2 at;
void main() {
    vec2 texel = at * texels;
    vec2 from_centre = fract(texel) - 0.5;
    vec2 inner = 0.5 - 0.5 / factor;
    vec2 moved = (from_centre - clamp(from_centre, -inner, inner)) * factor + 0.5;
    gl_FragColor = vec4(texture2D(picture, (floor(texel) + moved) / texels).bgr, 1.0);
}
)";
}

}  // namespace nascora
