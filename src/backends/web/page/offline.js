// SPDX-License-Identifier: MIT
// Starting with no network: the service worker beside the page keeps the
// site's files in a cache named after the build, so that after one visit
// the page starts offline. It is registered once the title waits for a
// key, so that fetching the files again for the cache never slows the
// first start.
var NascoraOffline = (function () {
    'use strict';

    return {
        setUp: function () {
            if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
            // Relative to the page, so the site works under any path.
            navigator.serviceWorker.register('service_worker.js', {scope: './', updateViaCache: 'none'})
                .catch(function () {});
        },
    };
})();
