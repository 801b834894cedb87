// SPDX-License-Identifier: MIT
// The screen's texts for a screen reader: a visually hidden list in #reader,
// one item a line of the picture in reading order, the selected menu row
// marked as current. The C++ half hands the lines over whenever they
// change; nothing here looks at pixels.
var NascoraTextMirror = (function () {
    'use strict';

    // What the list is called when the screen has no name (the wipe).
    var UNNAMED = 'Screen';
    var list = null;

    function show(screen, lines, current) {
        list.setAttribute('aria-label', screen || UNNAMED);
        // Items are kept and rewritten in place, so a screen reader reading
        // the list is not thrown back to its start by a row that changed.
        while (list.children.length > lines.length) list.lastChild.remove();
        while (list.children.length < lines.length) list.appendChild(document.createElement('li'));
        lines.forEach(function (line, i) {
            var item = list.children[i];
            if (item.textContent !== line) item.textContent = line;
            if (i === current)
                item.setAttribute('aria-current', 'true');
            else
                item.removeAttribute('aria-current');
        });
    }

    return {
        setUp: function () {
            list = document.getElementById('mirror');
            show('', [], -1);
        },
        // `text` holds the lines separated by "\n"; `current` is the index
        // of the selected line, or -1.
        show: function (screen, text, current) {
            show(screen, text === '' ? [] : text.split('\n'), current);
        },
        // The program has ended: no picture, no texts.
        clear: function () { show('', [], -1); },
        lines: function () {
            return Array.prototype.map.call(list.children, function (item) { return item.textContent; });
        },
    };
})();
