// The bell: a short flash of the screen, unless the user prefers reduced
// motion, and a short tone once the page may play sound (after the first
// key or tap). Between tones the sound is suspended, so that the browser's
// audio output stops while nothing plays.

// The tone: its pitch in Hz and its length in seconds.
const toneFrequency = 800;
const toneLength = 0.13;

// Rings the bell of `terminal` from now on, flashing `bellLayer`.
export function ringBell(terminal, bellLayer) {
  const reducedMotion = matchMedia("(prefers-reduced-motion: reduce)");
  let audio = null;
  let sounding = false;  // from a bell until its tone has ended
  // The first key or tap allows sound: the audio context is made then, and
  // suspended at once until a tone needs it.
  function allowSound() {
    const AudioContextClass = window.AudioContext || window.webkitAudioContext;
    if (audio || !AudioContextClass) return;
    audio = new AudioContextClass();
    if (!sounding) audio.suspend();
  }
  document.addEventListener("keydown", allowSound, true);
  document.addEventListener("pointerdown", allowSound, true);
  // Plays the tone on the running context, and suspends the context again
  // once the tone has ended.
  function play() {
    const start = audio.currentTime;
    const oscillator = audio.createOscillator();
    const gain = audio.createGain();
    oscillator.type = "square";
    oscillator.frequency.value = toneFrequency;
    gain.gain.setValueAtTime(0.0001, start);
    gain.gain.exponentialRampToValueAtTime(0.06, start + 0.005);
    gain.gain.setValueAtTime(0.06, start + toneLength - 0.02);
    gain.gain.exponentialRampToValueAtTime(0.0001, start + toneLength);
    oscillator.connect(gain).connect(audio.destination);
    oscillator.onended = function () {
      oscillator.disconnect();
      gain.disconnect();
      sounding = false;
      audio.suspend();
    };
    oscillator.start(start);
    oscillator.stop(start + toneLength);
  }
  // One tone at a time: a bell while a tone sounds adds none.
  function tone() {
    if (!audio || audio.state === "closed" || sounding) return;
    sounding = true;
    audio.resume().then(play, function () { sounding = false; });
  }
  terminal.onBell(function () {
    if (!reducedMotion.matches) {
      bellLayer.animate([{ opacity: 0.35 }, { opacity: 0 }], { duration: 150, easing: "ease-out" });
    }
    tone();
  });
}
