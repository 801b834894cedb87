// SPDX-License-Identifier: MIT
// The canvas the picture is drawn on, kept at the size of its box in device
// pixels, the program's page scaled into it by the page's letterbox rule.
var NascoraPicture = (function () {
    'use strict';

    var WIDTH = NascoraRules.WIDTH, HEIGHT = NascoraRules.HEIGHT;
    var screen = null, screenContext = null;
    var picture = null, pictureContext = null, shown = false;

    // Nearest-neighbour scaling in device pixels: every pixel on the screen
    // is one of the page's, so each page pixel's centre shows its exact
    // colour at any size from 640 x 480 up.
    function draw() {
        var area = NascoraRules.letterbox(screen.width, screen.height);
        screenContext.imageSmoothingEnabled = false;
        if (!shown) return;
        screenContext.drawImage(picture, 0, 0, WIDTH, HEIGHT, area.x, area.y, area.w, area.h);
        NascoraProbe.pictures++;
    }

    function resized(w, h) {
        if (w === screen.width && h === screen.height) return;
        screen.width = w;
        screen.height = h;
        screenContext.fillStyle = '#000';
        screenContext.fillRect(0, 0, w, h);
        draw();
    }

    // The canvas is kept at the size of its box in device pixels, so that a
    // HiDPI screen gets its own pixels. The browser's own count of device
    // pixels is exact where the CSS size times devicePixelRatio is not a
    // whole number; where the two disagree by more than rounding (an
    // emulated pixel ratio), the ratio wins.
    var cssBox = null, deviceBox = null;

    function fit() {
        if (!cssBox) return;
        var ratio = window.devicePixelRatio || 1;
        var w = Math.round(cssBox.width * ratio), h = Math.round(cssBox.height * ratio);
        if (deviceBox && Math.abs(deviceBox.inlineSize - w) <= 1 && Math.abs(deviceBox.blockSize - h) <= 1) {
            w = deviceBox.inlineSize;
            h = deviceBox.blockSize;
        }
        resized(w, h);
    }

    function followSize() {
        // Sized at once, so that the first picture is drawn at its size; the
        // observer then follows every change.
        cssBox = screen.getBoundingClientRect();
        fit();
        var observer = new ResizeObserver(function (entries) {
            var entry = entries[entries.length - 1];
            cssBox = entry.contentRect;
            deviceBox = entry.devicePixelContentBoxSize ? entry.devicePixelContentBoxSize[0] : null;
            fit();
        });
        try {
            observer.observe(screen, {box: 'device-pixel-content-box'});
        } catch (e) {
            observer.observe(screen);
        }
        // A window moved to a screen of another density keeps its CSS size.
        (function watchRatio() {
            var query = window.matchMedia('(resolution: ' + (window.devicePixelRatio || 1) + 'dppx)');
            query.addEventListener('change', function () {
                fit();
                watchRatio();
            }, {once: true});
        })();
    }

    // Phones without the Fullscreen API (an iPhone's) have no full screen
    // for a page; one added to the home screen starts full screen.
    function canFullScreen() {
        return !!(document.fullscreenEnabled && document.documentElement.requestFullscreen);
    }

    function toggleFullScreen() {
        if (!canFullScreen()) return;
        var done = document.fullscreenElement ? document.exitFullscreen()
                                              : document.documentElement.requestFullscreen();
        if (done && done.catch) done.catch(function () {});
    }

    return {
        setUp: function () {
            screen = document.getElementById('screen');
            screenContext = screen.getContext('2d', {alpha: false});
            picture = document.createElement('canvas');
            picture.width = WIDTH;
            picture.height = HEIGHT;
            pictureContext = picture.getContext('2d');
            followSize();
        },
        element: function () { return screen; },

        // Shows the page converted to RGBA at `pixels` in the program's
        // memory, rows `first` to `last` of it new.
        show: function (pixels, first, last) {
            var bytes = new Uint8ClampedArray(HEAPU8.buffer, pixels, WIDTH * HEIGHT * 4);
            pictureContext.putImageData(new ImageData(bytes, WIDTH, HEIGHT), 0, 0, 0, first, WIDTH,
                                        last - first + 1);
            shown = true;
            draw();
        },
        // The page now shown, 640 x 350 RGBA.
        pixels: function () { return pictureContext.getImageData(0, 0, WIDTH, HEIGHT); },
        // The next run starts with an empty canvas.
        forget: function () { shown = false; },
        hide: function (hidden) { screen.hidden = hidden; },
        focus: function () { screen.focus(); },
        canFullScreen: canFullScreen,
        toggleFullScreen: toggleFullScreen,
    };
})();
