// SPDX-License-Identifier: MIT
// The first time the page is used on a touch screen, how to play by touch,
// over the keys line until the first key.
var NascoraHint = (function () {
    'use strict';

    var HINT = 'Tap the picture to go on; swipe to move.';

    function firstUse() {
        if (!NascoraTouchPad.shown()) return;
        window.removeEventListener('touchstart', firstUse, true);
        try {
            if (localStorage.getItem('nascora-touch-hint')) return;
            localStorage.setItem('nascora-touch-hint', '1');
        } catch (e) {
            return;
        }
        NascoraLine.show(HINT);
    }

    return {
        setUp: function () {
            window.addEventListener('touchstart', firstUse, true);
            firstUse();
        },
    };
})();
