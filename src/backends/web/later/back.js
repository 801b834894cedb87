// SPDX-License-Identifier: MIT
// Back in the installed app is Esc: the page keeps one history entry of
// its own, and the system's Back gesture, which takes it, gives the
// program an Esc and puts it back. Where Esc ends the program (the title's
// prompt, the end screen) the entry is not put back, so that the next Back
// closes the app as the system's Back does.
var NascoraBack = (function () {
    'use strict';

    var armed = false;

    // Started from the home screen: the manifest's start address says so
    // (a browser in full screen by F11 matches "display-mode: fullscreen"
    // too, so that alone does not).
    function installed() {
        return /[?&]app\b/.test(location.search) || navigator.standalone === true ||
               matchMedia('(display-mode: standalone)').matches;
    }

    // Esc ends the program where the screen says so.
    function escEnds() {
        var texts = NascoraTextMirror.lines().join('\n');
        return /ESC aborts|Return to DOS/.test(texts);
    }

    function arm() {
        if (armed) return;
        armed = true;
        history.pushState({nascoraBack: true}, '');
    }

    return {
        setUp: function () {
            if (!installed()) return;
            window.addEventListener('popstate', function () {
                if (!armed) return;
                armed = false;
                if (NascoraPage.hasEnded()) return;
                var ends = escEnds();
                NascoraKeys.press('Escape', 'Escape', 0);
                if (!ends) arm();
            });
            arm();
            NascoraPage.onRestart(arm);
        },
    };
})();
