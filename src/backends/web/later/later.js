// What the page sets up once the title waits for a key: saving the
// picture, Back as Esc, the screen kept on. Loaded after the first picture.
NascoraSave.setUp();
NascoraBack.setUp();
NascoraWake.setUp();
window.NascoraLater = true;
