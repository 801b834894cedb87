// SPDX-License-Identifier: MIT
// Starting with no network: the service worker beside the page keeps the
// site's files in a cache named after the build, so that after one visit
// the page starts offline. It is registered with the page's later part,
// once the title waits for a key, so that fetching the files for the cache
// never slows the first start. Where the browser gives the site too little
// room to keep it, the page says so once, over the keys line; where the
// kept copy lost a file the network cannot give back yet, once a start.
var NascoraOffline = (function () {
    'use strict';

    var NOT_KEPT = 'Too little storage here to keep Nascora for use offline; it plays online.';
    var NEEDS_NETWORK = 'Part of Nascora\'s copy on this device is lost; it needs the network once more ' +
                        'to start offline again.';
    // Said once a start, however often the worker answers.
    var toldNeedsNetwork = false;

    // Asks the worker to check its copy of the site and mend what it can.
    function heal() {
        var worker = navigator.serviceWorker.controller;
        if (worker) worker.postMessage({nascora: 'heal'});
    }

    return {
        setUp: function () {
            if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
            navigator.serviceWorker.addEventListener('message', function (event) {
                if (event.data && event.data.nascora === 'needs-network' && !toldNeedsNetwork) {
                    toldNeedsNetwork = true;
                    NascoraLine.show(NEEDS_NETWORK);
                }
                if (!event.data || event.data.nascora !== 'not-kept') return;
                // Once on this device, not at every start.
                try {
                    if (localStorage.getItem('nascora-not-kept')) return;
                    localStorage.setItem('nascora-not-kept', '1');
                } catch (e) {}
                NascoraLine.show(NOT_KEPT);
            });
            // Relative to the page, so the site works under any path.
            navigator.serviceWorker.register('service_worker.js', {scope: './', updateViaCache: 'none'})
                .catch(function () {});
            heal();
            window.addEventListener('online', heal);
        },
    };
})();
