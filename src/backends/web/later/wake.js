// SPDX-License-Identifier: MIT
// The screen stays on while the page is in use: a screen wake lock where
// the browser has one, taken while the page is shown and the program runs,
// given back when it is hidden (the browser does that itself) or the
// program has ended.
var NascoraWake = (function () {
    'use strict';

    var lock = null, wanted = false;

    function take() {
        if (!wanted || lock || document.visibilityState !== 'visible') return;
        lock = {pending: true};
        navigator.wakeLock.request('screen').then(function (sentinel) {
            lock = sentinel;
            sentinel.addEventListener('release', function () {
                if (lock === sentinel) lock = null;
            });
            if (!wanted) give();
        }, function () { lock = null; });
    }

    function give() {
        if (lock && lock.release) lock.release().catch(function () {});
        lock = null;
    }

    return {
        setUp: function () {
            if (!('wakeLock' in navigator)) return;
            document.addEventListener('visibilitychange', take);
            wanted = true;
            take();
            NascoraPage.onEnd(function () {
                wanted = false;
                give();
            });
            NascoraPage.onRestart(function () {
                wanted = true;
                take();
            });
        },
    };
})();
