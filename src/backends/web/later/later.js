// SPDX-License-Identifier: MIT
// What the page sets up once the title waits for a key: the first-use
// hint, the service worker, the graph under the finger, saving the
// picture, Back as Esc, the screen kept on. Loaded after the first picture.
NascoraPage.onKey(NascoraLine.clear);
NascoraHint.setUp();
NascoraOffline.setUp();
NascoraFollow.setUp();
NascoraSave.setUp();
NascoraBack.setUp();
NascoraWake.setUp();
window.NascoraLater = true;
