// SPDX-License-Identifier: MIT
// Keeping the picture: the save key on the pad, and Ctrl+F5 with a
// keyboard, as in the window, give a PNG of the picture at 1280 x 960
// scaled by the window's sharp rule, named after the moment it was taken.
// Where the system can share files, the pad's key offers its share sheet
// instead. Nothing leaves the device otherwise.
var NascoraSave = (function () {
    'use strict';

    var W = 1280, H = 960;
    var pad2 = function (n) { return (n < 10 ? '0' : '') + n; };

    function fileName(when) {
        return 'nascora-' + when.getFullYear() + pad2(when.getMonth() + 1) + pad2(when.getDate()) + '-' +
               pad2(when.getHours()) + pad2(when.getMinutes()) + pad2(when.getSeconds()) + '.png';
    }

    // The picture now shown, as a PNG.
    function picture() {
        var page = NascoraPicture.pixels();
        var rgb = new Int32Array(page.width * page.height);
        for (var i = 0; i < rgb.length; ++i)
            rgb[i] = (page.data[4 * i] << 16) | (page.data[4 * i + 1] << 8) | page.data[4 * i + 2];
        var scaled = NascoraSharpScale(rgb, page.width, page.height, W, H);
        var canvas = document.createElement('canvas');
        canvas.width = W;
        canvas.height = H;
        var context = canvas.getContext('2d');
        var image = context.createImageData(W, H);
        for (var p = 0; p < scaled.length; ++p) {
            image.data[4 * p] = scaled[p] >> 16 & 255;
            image.data[4 * p + 1] = scaled[p] >> 8 & 255;
            image.data[4 * p + 2] = scaled[p] & 255;
            image.data[4 * p + 3] = 255;
        }
        context.putImageData(image, 0, 0);
        return new Promise(function (done) { canvas.toBlob(done, 'image/png'); });
    }

    function download(blob, name) {
        var link = document.createElement('a');
        link.href = URL.createObjectURL(blob);
        link.download = name;
        document.body.appendChild(link);
        link.click();
        link.remove();
        setTimeout(function () { URL.revokeObjectURL(link.href); }, 60000);
    }

    // `share`: offer the share sheet where the system has one for files.
    function save(share) {
        var name = fileName(new Date());
        return picture().then(function (blob) {
            var file = typeof File === 'function' ? new File([blob], name, {type: 'image/png'}) : null;
            if (share && file && navigator.canShare && navigator.canShare({files: [file]})) {
                return navigator.share({files: [file], title: 'Nascora'}).catch(function (error) {
                    // Dismissed: nothing to do; refused: the file is saved instead.
                    if (!error || error.name !== 'AbortError') download(blob, name);
                });
            }
            download(blob, name);
        });
    }

    return {
        setUp: function () {
            var button = document.getElementById('pad-save');
            button.addEventListener('click', function () { save(true); });
            button.hidden = false;
            NascoraKeys.intercept(function (event) {
                if (event.key !== 'F5' || !event.ctrlKey || event.altKey || event.metaKey) return false;
                if (!event.repeat) save(false);
                return true;
            });
        },
        save: save,
    };
})();
