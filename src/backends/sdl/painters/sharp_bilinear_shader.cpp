// SPDX-License-Identifier: MIT
#include "backends/sdl/painters/sharp_bilinear_shader.h"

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
    // across the seam at `factor` times the speed: blending the texels
    // around that point by its distance from their centres gives the
    // weights the two passes would. The blend is the shader's own, in
    // float, rounded to whole levels after across and after down as the
    // two passes round: a texture filter's weights have as few as eight
    // bits (Mesa's llvmpipe), two levels off at a seam between far colours.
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
vec3 texel(vec2 corner) {
    return texture2D(picture, (corner + 0.5) / texels).bgr;
}
// To the nearest whole level, halves up as the processor's passes round
// them; the bias outweighs float's error and stays below the least step
// between two blends.
vec3 levels(vec3 colour) {
    return floor(colour * 255.0 + 0.50004) / 255.0;
}
void main() {
    vec2 inside = at * texels;
    vec2 from_centre = fract(inside) - 0.5;
    vec2 inner = 0.5 - 0.5 / factor;
    vec2 moved = (from_centre - clamp(from_centre, -inner, inner)) * factor;
    vec2 point = floor(inside) + moved;
    vec2 corner = floor(point);
    // On a grid fine enough to hold the weights of a whole multiple of the
    // window's shape exactly (a half is a half, not a hair less).
    vec2 weight = floor((point - corner) * 4096.0 + 0.5) / 4096.0;
    vec3 upper = levels(mix(texel(corner), texel(corner + vec2(1.0, 0.0)), weight.x));
    vec3 lower = levels(mix(texel(corner + vec2(0.0, 1.0)), texel(corner + 1.0), weight.x));
    gl_FragColor = vec4(levels(mix(upper, lower, weight.y)), 1.0);
}
)";
}

}  // namespace nascora
