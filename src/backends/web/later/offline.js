// SPDX-License-Identifier: MIT
// Starting with no network: the service worker beside the page keeps the
// site's files in a cache named after the build, so that after one visit
// the page starts offline. It is registered with the page's later part,
// once the title waits for a key, so that fetching the files for the cache
// never slows the first start. Where the browser gives the site too little room to keep it, the
// page says so once, over the keys line.
var NascoraOffline = (function () {
    'use strict';

    var NOT_KEPT = 'Too little storage here to keep Nascora for use offline; it plays online.';

    return {
        setUp: function () {
            if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
            navigator.serviceWorker.addEventListener('message', function (event) {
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
        },
    };
})();
