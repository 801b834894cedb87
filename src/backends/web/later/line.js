// SPDX-License-Identifier: MIT
// A line the page says over the keys line (never over the picture), until
// the next key: the first-use hint on a touch screen, or that the site
// cannot be kept for use offline.
var NascoraLine = (function () {
    'use strict';

    var line = null;

    return {
        show: function (text) {
            line = line || document.getElementById('page-line');
            line.textContent = text;
            line.hidden = false;
        },
        // Called at every key: the page is left untouched unless the line shows.
        clear: function () {
            if (line && !line.hidden) line.hidden = true;
        },
    };
})();
