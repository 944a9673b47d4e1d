// The page's side of the web host: the program calls these, and they call
// the page's script through Module.page (set by the page before the program
// loads). The waits hand the thread back to the page and resume the program
// when the page calls back.
mergeInto(LibraryManager.library, {
  quantoramics_show: function (bytes, count) {
    Module.page.show(HEAPU8.slice(bytes, bytes + count));
  },
  quantoramics_yield: function () {
    Asyncify.handleSleep(function (resume) { Module.page.yieldOnce(resume); });
  },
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
