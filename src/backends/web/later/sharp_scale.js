// SPDX-License-Identifier: MIT
// The window's sharp rule, as its PrtSc scales the picture: each side up by
// the whole factor that first reaches the size, then linearly down to it,
// in single-precision steps as the window's code takes them, so that the
// page saves the very pixels the window would.
var NascoraSharpScale = (function () {
    'use strict';

    var f = Math.fround;

    // For each pixel along a side: the two page pixels it shows and how much
    // of the second.
    function samples(pageSize, size) {
        var factor = Math.max(1, Math.floor((size + pageSize - 1) / pageSize));
        var scaled = pageSize * factor;
        var first = new Int32Array(size), second = new Int32Array(size), weight = new Float32Array(size);
        for (var i = 0; i < size; ++i) {
            var at = ((i + 0.5) * scaled) / size - 0.5;
            at = Math.min(Math.max(at, 0), scaled - 1);
            var left = Math.floor(at);
            first[i] = Math.floor(left / factor);
            second[i] = Math.floor(Math.min(left + 1, scaled - 1) / factor);
            weight[i] = f(at - left);
        }
        return {first: first, second: second, weight: weight};
    }

    function mix(a, b, weight) {
        if (weight === 0 || a === b) return a;
        var out = 0;
        for (var shift = 16; shift >= 0; shift -= 8) {
            var ca = (a >> shift) & 255, cb = (b >> shift) & 255;
            out |= Math.round(f(ca + f(f(cb - ca) * weight))) << shift;
        }
        return out;
    }

    // `rgb`: the page's 0xRRGGBB pixels, `width` x `height`; the picture at
    // w x h, 0xRRGGBB row by row.
    return function (rgb, width, height, w, h) {
        var across = samples(width, w), down = samples(height, h);
        var rows = [];
        for (var y = 0; y < height; ++y) {
            var row = new Int32Array(w), from = y * width;
            for (var x = 0; x < w; ++x)
                row[x] = mix(rgb[from + across.first[x]], rgb[from + across.second[x]], across.weight[x]);
            rows.push(row);
        }
        var picture = new Int32Array(w * h);
        for (var py = 0; py < h; ++py) {
            var upper = rows[down.first[py]], lower = rows[down.second[py]], weight = down.weight[py];
            for (var px = 0; px < w; ++px) picture[py * w + px] = mix(upper[px], lower[px], weight);
        }
        return picture;
    };
})();
