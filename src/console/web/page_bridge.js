// The bridge between the program and the page, stated once here: WebHost
// (web_host.cc) declares these imports and calls them; the page (web/bridge.js)
// answers them through the object it hands the program as Module.page before
// the program starts.
//
// The page and the program share one thread. An import that waits hands the
// thread back to the page (Asyncify unwinds the program's stack) and the
// program goes on where it was when the page calls `resume`. The build gives
// Asyncify every import here that calls Asyncify.handleSleep, so a wait needs
// no other list.
//
//   quantoramics_show(bytes, count)          page.show(Uint8Array)
//     A frame: `count` bytes of ANSI text for the terminal component.
//   quantoramics_yield()                     page.yieldOnce(resume)   waits
//     One turn of the page's event loop while the program computes, so that
//     typed keys arrive and frames are drawn; resume comes right after it,
//     or at once when a key is typed in it.
//   quantoramics_input_pending() -> 0 or 1   page.inputPending()
//     Whether input (a key, a click) waits for the thread, so that a
//     computing program takes its turn at once rather than when it is due;
//     always 0 where the browser cannot tell.
//   quantoramics_wait(timeout_ms)            page.waitForInput(timeout_ms, resume)   waits
//     Until a key has been typed, or at most `timeout_ms` milliseconds; a
//     negative timeout has no limit. Resumes at once when keys are waiting.
//   quantoramics_take_input(buffer, capacity) -> count   page.takeInput(capacity)
//     The oldest typed key's bytes, at most `capacity` of them (the rest stay
//     for the next call), copied into `buffer`; 0 when nothing is typed.
//     The page hands over each key's bytes whole, so a piece that ends in an
//     unfinished escape sequence is all there is of that key.
//   quantoramics_ended(status)               page.ended(status)
//     The program has ended with `status`, after its last frame; it calls
//     nothing more.
//
// Calls from a run that the page has stopped (at its end or a fault) or
// started anew get no keys, and their waits are never resumed.
mergeInto(LibraryManager.library, {
  quantoramics_show: function (bytes, count) {
    Module.page.show(HEAPU8.slice(bytes, bytes + count));
  },
  quantoramics_yield: function () {
    Asyncify.handleSleep(function (resume) { Module.page.yieldOnce(resume); });
  },
  quantoramics_input_pending: function () { return Module.page.inputPending() ? 1 : 0; },
  quantoramics_wait: function (timeout_ms) {
    Asyncify.handleSleep(function (resume) { Module.page.waitForInput(timeout_ms, resume); });
  },
  quantoramics_take_input: function (buffer, capacity) {
    var piece = Module.page.takeInput(capacity);
    if (!piece) return 0;
    HEAPU8.set(piece, buffer);
    return piece.length;
  },
  quantoramics_ended: function (status) { Module.page.ended(status); },
});
