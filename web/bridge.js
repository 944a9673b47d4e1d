// The page's end of the bridge to the program, which page_bridge.js (beside
// the program's web host) states: the keys typed for the program, its waits
// for them and its turns of the page's event loop, one run at a time.

// The bridge for one run of the program after another: the first run gets
// the keys typed while the program loaded, as a terminal keeps keys typed
// ahead; each later run (Start again) begins with none, since what is left
// was typed for the run that has stopped. A run that has stopped gets no
// keys and its waits are not resumed, and once another has begun, not even
// its frames are shown.
export class Bridge {
  // `terminal` shows the frames; `onWait(timeoutMs)` is called at each wait
  // of the running program for a key (a negative timeout has no limit),
  // `onTurn` at each turn it gives the page while it computes, and
  // `onEnded` when it ends.
  constructor(terminal, { onWait, onTurn = () => {}, onEnded }) {
    this.terminal = terminal;
    this.onWait = onWait;
    this.onTurn = onTurn;
    this.onEnded = onEnded;
    this.encoder = new TextEncoder();
    this.typed = [];          // each key's bytes, oldest first
    this.inputWaiter = null;  // the program's wait for a key, while it waits
    this.waitTimer = 0;
    this.yielded = null;      // the program's turn, while the page has it
    this.turn = 0;            // the count of turns, which names each one's message
    this.run = 0;
    this.running = false;
    this.loading = true;      // until the first run begins or loading fails
    // A message through a channel gives the page one turn of its event loop
    // without the minimum delay that browsers put on nested timers.
    this.channel = new MessageChannel();
    // A turn that a key has ended already leaves its message to nothing.
    this.channel.port1.onmessage = (message) => {
      if (message.data === this.turn) this.endTurn();
    };
  }

  // Whether keys typed now are kept for the program: while it loads and
  // while it runs.
  get takesKeys() {
    return this.running || this.loading;
  }

  // Begins a new run, the first with the keys typed while loading, any
  // other with none; returns the object that the program of this run calls
  // (its Module.page), which a run that has ended, failed or been followed
  // by another can reach nothing through.
  begin() {
    this.run += 1;
    this.running = true;
    if (!this.loading) this.typed.length = 0;
    this.loading = false;
    return this.pageOf(this.run);
  }

  // Ends the run, or the loading when the program could not start: no more
  // keys, and no wait of it is resumed.
  end() {
    this.running = false;
    this.loading = false;
    this.inputWaiter = null;
    this.yielded = null;
    clearTimeout(this.waitTimer);
  }

  // Queues `data`, typed on the terminal, for the running program. A
  // computing program that has the page's turn goes on at once, so that it
  // takes the key before the page draws its next frame.
  type(data) {
    this.typed.push(this.encoder.encode(data));
    this.resumeWaiter();
    this.endTurn();
  }

  // Gives the thread back to the computing program, if it has handed the
  // page its turn.
  endTurn() {
    const resume = this.yielded;
    this.yielded = null;
    if (resume) resume();
  }

  // Lets the program's wait for a key go on, if it waits.
  resumeWaiter() {
    const resume = this.inputWaiter;
    this.inputWaiter = null;
    clearTimeout(this.waitTimer);
    if (resume) resume();
  }

  // The calls of page_bridge.js, answered for run `thisRun`.
  pageOf(thisRun) {
    const current = () => thisRun === this.run && this.running;
    return {
      show: (bytes) => { if (thisRun === this.run) this.terminal.write(bytes); },
      yieldOnce: (resume) => {
        if (!current()) return;
        this.onTurn();
        this.yielded = resume;
        this.turn += 1;
        this.channel.port2.postMessage(this.turn);
      },
      // Chromium's scheduler tells whether input waits behind the program.
      inputPending: () => current() && navigator.scheduling?.isInputPending?.() === true,
      waitForInput: (timeoutMs, resume) => {
        if (!current()) return;
        this.onWait(timeoutMs);
        if (this.typed.length > 0) { resume(); return; }
        this.inputWaiter = resume;
        if (timeoutMs >= 0) this.waitTimer = setTimeout(() => this.resumeWaiter(), timeoutMs);
      },
      takeInput: (capacity) => {
        if (!current() || this.typed.length === 0) return null;
        const piece = this.typed[0];
        if (piece.length <= capacity) return this.typed.shift();
        this.typed[0] = piece.subarray(capacity);
        return piece.subarray(0, capacity);
      },
      ended: () => {
        if (current()) this.onEnded();
      },
    };
  }
}
