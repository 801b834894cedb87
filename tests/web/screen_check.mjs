// SPDX-License-Identifier: MIT
// A screenshot against a picture of the program: every page pixel's centre,
// and a black border all round the picture area.
import assert from 'node:assert/strict';

import { EGA, HEIGHT, WIDTH, centre, pictureArea } from './lib.mjs';

// `shot` as readScreenshot gives it, `expected` the page's palette indices,
// `box` the canvas's box on the shot in device pixels (the whole shot by
// default); returns the picture area.
export function checkScreen(shot, expected, box = { x: 0, y: 0, w: shot.width, h: shot.height }) {
    const inBox = pictureArea(box.w, box.h);
    const area = { ...inBox, x: box.x + inBox.x, y: box.y + inBox.y };
    let wrong = 0, first = '';
    for (let y = 0; y < HEIGHT; ++y) {
        const sy = area.y + centre(y, area.h, HEIGHT);
        for (let x = 0; x < WIDTH; ++x) {
            const sx = area.x + centre(x, area.w, WIDTH);
            const want = EGA[expected[y * WIDTH + x]], got = shot.rgb(sx, sy);
            if (got !== want && wrong++ === 0) first = `page pixel (${x},${y}) at (${sx},${sy}) is ${got.toString(16)}, not ${want.toString(16)}`;
        }
    }
    assert.equal(wrong, 0, `${wrong} page pixels differ; the first: ${first}`);
    const border = [];
    const right = box.x + box.w, bottom = box.y + box.h;
    for (let y = box.y; y < bottom; y += 7) {
        if (area.x > box.x) border.push([box.x, y], [area.x - 1, y]);
        if (area.x + area.w < right) border.push([area.x + area.w, y], [right - 1, y]);
    }
    for (let x = box.x; x < right; x += 7) {
        if (area.y > box.y) border.push([x, box.y], [x, area.y - 1]);
        if (area.y + area.h < bottom) border.push([x, area.y + area.h], [x, bottom - 1]);
    }
    for (const [x, y] of border) assert.equal(shot.rgb(x, y), 0, `border pixel (${x},${y}) is not black`);
    return area;
}
