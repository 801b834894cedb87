// SPDX-License-Identifier: MIT
// What has the focus while the program runs: a widget a screen reader
// knows, built from the screen's texts, so that it reads the screen by
// itself and keeps to the keys the program takes. The menu is a listbox
// whose active option is the selected row, the graph a slider whose value
// is the cursor's day, every other screen a toolbar named after it (a
// widget that a screen reader keeps to focus mode in, as it does not
// with a dialog). Keys
// still reach the program from wherever the focus is on the page.
var NascoraWidgets = (function () {
    'use strict';

    var MONTHS = ['January', 'February', 'March', 'April', 'May', 'June', 'July', 'August',
                  'September', 'October', 'November', 'December'];
    var MONTH_DAYS = [31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31];
    var menu, graph, text, lines, shown = null, rows = 0, retiring = null;
    // When the focus last moved to another widget.
    var movedAt = -Infinity;
    // How long the widget left stays in the page after the focus left it.
    var RETIRE_MS = 1000;

    // The day of the year of "11 May", 1 to 365; 0 for no date.
    function dayOf(date) {
        var found = /^(\d+) (\w+)$/.exec(date), month = found ? MONTHS.indexOf(found[2]) : -1;
        if (month < 0) return 0;
        var day = Number(found[1]);
        for (var m = 0; m < month; ++m) day += MONTH_DAYS[m];
        return day;
    }

    function after(lines, prefix) {
        for (var i = 0; i < lines.length; ++i)
            if (lines[i].indexOf(prefix) === 0) return lines[i].slice(prefix.length);
        return '';
    }

    function showMenu(lines, current) {
        // The rows are the lines with a value or a command: "LABEL: VALUE".
        var options = [], active = -1;
        lines.forEach(function (line, i) {
            if (line.indexOf(': ') < 0) return;
            if (i === current) active = options.length;
            options.push(line);
        });
        // A row whose value changed is a new option, which the screen
        // reader then says as the selection moving to it.
        while (menu.children.length > options.length) menu.lastChild.remove();
        options.forEach(function (row, i) {
            var option = menu.children[i];
            if (option && option.textContent === row) return;
            var made = document.createElement('div');
            made.setAttribute('role', 'option');
            made.id = 'row-' + (rows++);
            made.textContent = row;
            if (option) menu.replaceChild(made, option);
            else menu.appendChild(made);
        });
        if (active >= 0) menu.setAttribute('aria-activedescendant', menu.children[active].id);
        else menu.removeAttribute('aria-activedescendant');
        return menu;
    }

    function showGraph(lines) {
        var readout = lines.filter(function (line) { return /: (BOY|GIRL), /.test(line); })[0] || '';
        graph.setAttribute('aria-label', 'Graph for husband ' + after(lines, 'Husband: ') +
                           ', wife ' + after(lines, 'Wife: '));
        graph.setAttribute('aria-valuemax', 365);
        graph.setAttribute('aria-valuenow', dayOf(readout.split(': ')[0]));
        graph.setAttribute('aria-valuetext', readout);
        // The status line says which keys move it.
        document.getElementById('graph-keys').textContent = lines[lines.length - 1];
        return graph;
    }

    // The screen's name, and the instruction's sentences to be read one by
    // one; the live region says every other screen's text. The dialog is
    // first in the page and empty as the page loads, so that a screen
    // reader starts on it, in focus mode, rather than reading the page.
    function showText(screen, sentences) {
        text.setAttribute('aria-label', screen);
        lines.textContent = '';
        sentences.forEach(function (sentence) {
            lines.appendChild(document.createElement('p')).textContent = sentence;
        });
        return text;
    }

    // Hides every widget but the one shown, so that a screen reader's
    // browse mode finds the current screen alone.
    function retire() {
        clearTimeout(retiring);
        retiring = null;
        [menu, graph, text].forEach(function (w) { w.hidden = w !== shown; });
    }

    // Brings `widget` forward and moves the focus to it when the page had
    // the focus. The widget it leaves stays, out of the Tab order, until
    // the screen reader has followed the focus (the next key, or a second
    // later): a screen reader whose focus was in a widget taken away reads
    // the next focus as a new page, and says nothing of it.
    function bring(widget) {
        if (widget === shown) return;
        var focused = document.activeElement;
        var hadFocus = document.hasFocus() && (!shown || focused === shown || focused === document.body ||
                                                focused === NascoraPicture.element());
        [menu, graph, text].forEach(function (w) { w.hidden = w !== widget && w !== shown; });
        [menu, graph, text].forEach(function (w) { w.tabIndex = w === widget ? 0 : -1; });
        if (hadFocus) {
            widget.focus();
            movedAt = performance.now();
        }
        shown = widget;
        clearTimeout(retiring);
        retiring = setTimeout(retire, RETIRE_MS);
    }

    // A key the program took while the focus was elsewhere on the page: a
    // screen reader's browse mode leaves the focus on the text it read (or
    // on the page itself), and back in focus mode it hears nothing of a
    // widget that no longer has the focus. The key gives it back.
    function reclaim(event) {
        if (!event.defaultPrevented || !shown) return;
        if (retiring) retire();
        if (document.activeElement !== shown) shown.focus();
    }

    return {
        setUp: function () {
            menu = document.getElementById('menu');
            graph = document.getElementById('graph');
            text = document.getElementById('text');
            lines = document.getElementById('lines');
            // The picture hands its focus on to the widget it shows.
            NascoraPicture.element().addEventListener('focus', function () { if (shown) shown.focus(); });
            // After the key table's listener: a key it kept from the
            // browser is the program's.
            window.addEventListener('keydown', reclaim, true);
            // The page given the focus again (F6 or a click from the
            // browser's toolbar) has it on the page itself, where a screen
            // reader reads the page as a document and keeps the keys: the
            // screen's widget takes it.
            window.addEventListener('focus', function (event) {
                if (event.target === window && shown && document.activeElement !== shown) shown.focus();
            });
            // Named after the first screen from the first paint: a screen
            // reader may read it before the program has drawn anything.
            bring(showText('Title', []));
        },
        // The screen's name, its lines, the selected line's index or -1,
        // and the instruction window's sentences ([] on other screens).
        show: function (screen, lines, current, sentences) {
            if (screen === 'Menu') bring(showMenu(lines, current));
            else if (screen === 'Graph') bring(showGraph(lines));
            else if (screen === 'Instruction') bring(showText(screen, sentences));
            else if (screen) bring(showText(screen, []));
        },
        // The program has ended: the dialog says so, and keeps the focus.
        ended: function () { bring(showText('Nascora has ended', [])); },
        focus: function () { if (shown) shown.focus(); },
        movedAt: function () { return movedAt; },
    };
})();
