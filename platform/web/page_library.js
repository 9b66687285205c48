// The functions of platform/web/web_page.h and web_speaker.cpp, linked into
// the program's JavaScript (emcc --js-library). Each one hands over to the
// page's side (Module.kamixPage, made by web/kamix-page.js), which owns the
// canvas, the event queue, the sound and the voice.
mergeInto(LibraryManager.library, {
  // PageEvent: eight 32-bit fields, then eight bytes of UTF-8 text.
  kamix_page_next_event: function (event) {
    var e = Module.kamixPage.nextEvent();
    if (!e) return 0;
    var fields = [e.kind, e.scancode || 0, e.keycode || 0, e.mod || 0,
                  e.mouseKind || 0, e.button || 0, e.col || 1, e.row || 1];
    for (var i = 0; i < fields.length; i++) HEAP32[(event >> 2) + i] = fields[i];
    stringToUTF8(e.text || '', event + 32, 8);
    return 1;
  },

  kamix_page_draw: function (pixels, x, y, w, h) {
    var rows = new Uint8ClampedArray(w * h * 4);
    for (var r = 0; r < h; r++) {
      var from = pixels + ((y + r) * 640 + x) * 4;
      rows.set(HEAPU8.subarray(from, from + w * 4), r * w * 4);
    }
    Module.kamixPage.draw(new ImageData(rows, w, h), x, y);
  },

  kamix_page_sleep: function (ms, wakeOnEvent) {
    return Asyncify.handleSleep(function (wakeUp) {
      Module.kamixPage.sleep(ms, wakeOnEvent !== 0, function () { wakeUp(0); });
    });
  },

  // The program has ended: another page may now run it (class_folder.js).
  kamix_page_ended: function (status) {
    Module.kamixPage.ended(status);
    if (Module['classFolderDone']) Module['classFolderDone']();
  },

  // The touch keypad (web/kamix-keypad.js) adds textAsked to the page's side.
  kamix_page_text_asked: function (asked) {
    if (Module.kamixPage.textAsked) Module.kamixPage.textAsked(asked);
  },

  kamix_page_play: function (events, count, waitCount) {
    var notes = [];
    for (var i = 0; i < count; i++) {
      var at = (events >> 3) + i * 3;
      notes.push({ hz: HEAPF64[at], toneMs: HEAPF64[at + 1], silenceMs: HEAPF64[at + 2] });
    }
    return Module.kamixPage.play(notes, waitCount);
  },
  kamix_page_hush_tones: function () { Module.kamixPage.hushTones(); },
  kamix_page_say: function (text) { return Module.kamixPage.say(UTF8ToString(text)) ? 1 : 0; },
  kamix_page_hush_voice: function () { Module.kamixPage.hushVoice(); },
});
