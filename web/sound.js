// The game's cues through Web Audio: each file fetched and decoded once however often it plays,
// one cue at a time (a new one cuts off the one still sounding), and a mute that lets cues start
// but keeps them from the speakers.

let audio = null;      // made at the first cue, which a key or a tap starts: browsers let a
                       // page sound only after one, and a move that sounds nothing costs nothing
let volume = null;     // the mute: gain 0 or 1
let sounding = null;   // the cue playing now
let latestCue = 0;     // only the latest cue may start once its file is decoded
let muted = false;
const decoded = new Map();  // path -> promise of its decoded sound, or of null if it has none

function audioContext() {
  if (audio === null) {
    try {
      audio = new AudioContext();
      volume = audio.createGain();
      volume.gain.value = muted ? 0 : 1;
      volume.connect(audio.destination);
    } catch {
      audio = false;  // a browser without Web Audio plays the game silently
    }
  }
  return audio || null;
}

// Starts the cue in the file at `path`.
export function playCue(path) {
  const context = audioContext();
  if (context === null) return;
  if (context.state === "suspended") context.resume().catch(() => {});
  if (!decoded.has(path)) {
    decoded.set(path, fetch(path)
      .then((response) => (response.ok ? response.arrayBuffer() : null))
      .then((data) => (data === null ? null : context.decodeAudioData(data)))
      .catch(() => null));  // a missing or broken file leaves the game silent
  }
  const cue = ++latestCue;
  decoded.get(path).then((sound) => {
    if (sound === null || cue !== latestCue) return;
    if (sounding !== null) sounding.stop();
    sounding = context.createBufferSource();
    sounding.buffer = sound;
    sounding.connect(volume);
    sounding.start();
  }).catch(() => {});
}

export function setMuted(on) {
  muted = on;
  if (volume !== null) volume.gain.value = on ? 0 : 1;
}

export function isMuted() {
  return muted;
}
