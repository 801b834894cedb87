// A screenshot against a picture of the program: every page pixel's centre,
// and a black border all round the picture area.
import assert from 'node:assert/strict';

import { EGA, HEIGHT, WIDTH, centre, pictureArea } from './lib.mjs';

// `shot` as readScreenshot gives it, `expected` the page's palette indices;
// returns the picture area.
export function checkScreen(shot, expected) {
    const area = pictureArea(shot.width, shot.height);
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
    for (let y = 0; y < shot.height; y += 7) {
        if (area.x > 0) border.push([0, y], [area.x - 1, y]);
        if (area.x + area.w < shot.width) border.push([area.x + area.w, y], [shot.width - 1, y]);
    }
    for (let x = 0; x < shot.width; x += 7) {
        if (area.y > 0) border.push([x, 0], [x, area.y - 1]);
        if (area.y + area.h < shot.height) border.push([x, area.y + area.h], [x, shot.height - 1]);
    }
    for (const [x, y] of border) assert.equal(shot.rgb(x, y), 0, `border pixel (${x},${y}) is not black`);
    return area;
}
