// SPDX-License-Identifier: MIT
// The screen's texts: a list in #mirror, one item a line of the picture
// in reading order, the selected menu row marked as current, kept out of
// a screen reader's way (the widgets read the screen to it); and the
// widgets, given the same texts once the keys have settled, as the live
// region speaks: a held key or a burst moves the menu's selection or the
// graph's value once, where it stopped. The C++ half hands the lines over
// whenever they change; nothing here looks at pixels.
var NascoraTextMirror = (function () {
    'use strict';

    var list = null, unshown = null;

    function show(screen, lines, current) {
        list.dataset.screen = screen;
        while (list.children.length > lines.length) list.lastChild.remove();
        while (list.children.length < lines.length) list.appendChild(document.createElement('li'));
        lines.forEach(function (line, i) {
            var item = list.children[i];
            if (item.textContent !== line) item.textContent = line;
            item.classList.toggle('current', i === current);
        });
    }

    function split(text) {
        return text === '' ? [] : text.split('\n');
    }

    return {
        setUp: function () {
            list = document.getElementById('mirror');
            NascoraWidgets.setUp();
            show('', [], -1);
        },
        // `text` holds the lines separated by "\n"; `current` is the index
        // of the selected line, or -1; `window` the instruction window's
        // text, run on, read a sentence at a time.
        show: function (screen, text, current, window) {
            var lines = split(text);
            show(screen, lines, current);
            unshown = [screen, lines, current, (window || '').match(/.+?[.!](?= |$)|\S.*$/g) || []];
        },
        // The keys have settled: the widgets take the texts last shown.
        settled: function () {
            if (unshown) NascoraWidgets.show.apply(null, unshown);
            unshown = null;
        },
        // The program has ended: no picture, no texts.
        clear: function () {
            show('', [], -1);
            unshown = null;
        },
        // The lines shown now.
        lines: function () {
            return Array.prototype.map.call(list.children, function (item) { return item.textContent; });
        },
    };
})();
