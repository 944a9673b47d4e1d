// The bell: a short flash of the screen, unless the user prefers reduced
// motion, and a short tone once the page may play sound (after the first
// key or tap).

// Rings the bell of `terminal` from now on, flashing `bellLayer`.
export function ringBell(terminal, bellLayer) {
  const reducedMotion = matchMedia("(prefers-reduced-motion: reduce)");
  let audio = null;
  let toneEnds = 0;
  function allowSound() {
    const AudioContextClass = window.AudioContext || window.webkitAudioContext;
    if (!audio && AudioContextClass) audio = new AudioContextClass();
    if (audio && audio.state === "suspended") audio.resume();
  }
  document.addEventListener("keydown", allowSound, true);
  document.addEventListener("pointerdown", allowSound, true);
  function tone() {
    if (!audio || audio.state !== "running" || audio.currentTime < toneEnds) return;
    const start = audio.currentTime;
    const oscillator = audio.createOscillator();
    const gain = audio.createGain();
    oscillator.type = "square";
    oscillator.frequency.value = 800;
    gain.gain.setValueAtTime(0.0001, start);
    gain.gain.exponentialRampToValueAtTime(0.06, start + 0.005);
    gain.gain.setValueAtTime(0.06, start + 0.11);
    gain.gain.exponentialRampToValueAtTime(0.0001, start + 0.13);
    oscillator.connect(gain).connect(audio.destination);
    oscillator.start(start);
    oscillator.stop(start + 0.13);
    toneEnds = start + 0.13;
  }
  terminal.onBell(function () {
    if (!reducedMotion.matches) {
      bellLayer.animate([{ opacity: 0.35 }, { opacity: 0 }], { duration: 150, easing: "ease-out" });
    }
    tone();
  });
}
