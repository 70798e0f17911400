// What the tests and the benchmarks see of a game played in the page, from outside it: run in the
// page before the page's own scripts (the tests' server puts it at the top of the page it
// serves; the benchmarks add it as the browser's own script), it listens on the calls between
// the game's code and the page, as a terminal's tests read a process's standard output, and on
// what reaches the speakers. It changes nothing the page does. Read as window.observed.
(() => {
  const observed = {
    output: "",       // everything the game wrote to standard output
    clears: [],       // the length of the output at each clear of the screen
    reading: false,   // the game waits for a typed line
    status: null,     // main's return value, or the status the game exited with, once it ended
    cues: [],         // [path, length of the output then] for every cue the game started
    cuesSounded: 0,   // cues that reached the audio graph: decoded and started
    cueStarts: [],    // the page's audio clock, in seconds, as each of those started
    cueFilesFetched: 0,  // cue files the page asked for
    cueWorkPending: 0,   // steps of getting a cue's sound not yet settled and handled
    // The loudest sample reaching the speakers now, 0 to 1.
    loudness: () => Math.max(0, ...listeners.map(loudest)),
    // Seconds of sound the page's audio has rendered, by its own clock; null before it has any.
    audioTime: () =>
      listeners.length === 0 ? null : Math.max(...listeners.map((l) => l.context.currentTime)),
    // The seconds of sound `loudness` looks back over.
    loudnessSpan: () =>
      Math.max(0, ...listeners.map((l) => l.fftSize / l.context.sampleRate)),
    // Timers the page has set and that have neither run nor been cleared: with none, nothing the
    // page did has work left for later.
    timersPending: () => timers.size,
    // A promise resolved after `ms` on a timer of the observer's own, which the page's count
    // leaves out.
    after: (ms) => new Promise((resolve) => setTimeout.call(window, resolve, ms)),
  };
  window.observed = observed;

  // ---- The game's calls into the page, on emscripten's Module ----------------------------------
  const decoder = new TextDecoder();
  const listening = {
    showWritten: (pass) => (bytes) => {
      observed.output += decoder.decode(bytes, { stream: true });
      pass(bytes);
    },
    readTyped: (pass) => (room, answer) => {
      observed.reading = true;  // until the page answers, at once or once a line is typed
      pass(room, (bytes) => {
        observed.reading = false;
        answer(bytes);
      });
    },
    clearScreen: (pass) => () => {
      observed.clears.push(observed.output.length);
      pass();
    },
    playCue: (pass) => (path) => {
      observed.cues.push([path, observed.output.length]);
      pass(path);
    },
    // The page starts main through ccall: its return value, or its exit's status.
    ccall: (pass) => (name, ...rest) => {
      const run = pass(name, ...rest);
      if (name === "main") {
        Promise.resolve(run).then((status) => {
          observed.status = status;
        }, (stop) => {
          if (stop && stop.name === "ExitStatus") observed.status = stop.status;
        });
      }
      return run;
    },
  };
  const ours = new WeakSet();      // the calls handed out here, which the glue may set back
  const listened = new WeakSet();  // the modules listened on

  // Each call the page sets on `module`, now or later, is handed out with a listener around it.
  function listenOn(module) {
    if (module === null || typeof module !== "object" || listened.has(module)) return;
    listened.add(module);
    for (const [name, around] of Object.entries(listening)) {
      let call = module[name];
      let handedOut = null;
      Object.defineProperty(module, name, {
        configurable: true,
        enumerable: true,
        get() {
          if (typeof call !== "function") return call;
          if (handedOut === null) {
            handedOut = around((...args) => call(...args));
            ours.add(handedOut);
          }
          return handedOut;
        },
        set(value) {
          if (ours.has(value)) return;  // copied back by the glue: the call stays the page's
          call = value;
        },
      });
    }
  }
  let module;
  Object.defineProperty(window, "Module", {
    configurable: true,
    get: () => module,
    set(value) {
      module = value;
      listenOn(value);
    },
  });

  // ---- The page's timers -----------------------------------------------------------------------
  // Each timer, animation frame and idle callback the page asks for is counted from its asking
  // until it has run or been cleared (an interval until it is cleared). The page's own are told
  // from a driver's (WebDriver keeps a script's time limit on a timer in the page) by the page's
  // files in the stack of the call that asks.
  const { setTimeout } = window;
  const timers = new Set();
  const site = `${location.origin}/`;
  const askedByThePage = () => new Error().stack.split("\n").some((frame) =>
    frame.includes(site) && !frame.includes(`${site}test-tools/`));
  const counted = [["setTimeout", "clearTimeout", true], ["setInterval", "clearInterval", false],
                   ["requestAnimationFrame", "cancelAnimationFrame", true],
                   ["requestIdleCallback", "cancelIdleCallback", true]];
  for (const [set, clear, once] of counted) {
    const setOne = window[set];
    const clearOne = window[clear];
    if (typeof setOne !== "function") continue;  // no idle callbacks in WebKit
    window[set] = function (callback, ...rest) {
      if (!askedByThePage()) return setOne.call(window, callback, ...rest);
      const timer = [set];
      const run = typeof callback !== "function" ? callback : function (...args) {
        if (once) timers.delete(timer);
        return callback.apply(this, args);
      };
      timer.push(setOne.call(window, run, ...rest));
      timers.add(timer);
      return timer[1];
    };
    window[clear] = function (id) {
      for (const timer of timers) {
        if (timer[0] === set && timer[1] === id) timers.delete(timer);
      }
      return clearOne.call(window, id);
    };
  }

  // ---- Getting the cues' sounds ----------------------------------------------------------------
  // Each step (a cue file's fetch, the reading of an answer, a decoding) is pending from its call
  // until a task after it settles, when every handler the page chained to it has run; a step the
  // page chains to another is called before that task comes. None pending: the page has done all
  // it does with the files it asked for, a missing or broken one included.
  function pending(step) {
    observed.cueWorkPending += 1;
    const settled = () => setTimeout(() => { observed.cueWorkPending -= 1; });
    step.then(settled, settled);
    return step;
  }
  const fetchFile = window.fetch;
  window.fetch = function (resource, ...rest) {
    const answer = fetchFile.call(this, resource, ...rest);
    if (!String(resource).endsWith(".wav")) return answer;
    observed.cueFilesFetched += 1;
    return pending(answer);
  };
  for (const [kind, name] of [[Response, "arrayBuffer"], [BaseAudioContext, "decodeAudioData"]]) {
    const step = kind.prototype[name];
    kind.prototype[name] = function (...args) {
      return pending(step.apply(this, args));
    };
  }

  // ---- What reaches the speakers ---------------------------------------------------------------
  // An analyser of our own in front of every destination the page connects to.
  const listeners = [];
  const connect = AudioNode.prototype.connect;
  AudioNode.prototype.connect = function (target, ...rest) {
    if (!(target instanceof AudioDestinationNode)) return connect.call(this, target, ...rest);
    const listener = this.context.createAnalyser();
    listeners.push(listener);
    connect.call(listener, target);
    connect.call(this, listener, ...rest);
    return target;
  };
  function loudest(listener) {
    const samples = new Float32Array(listener.fftSize);
    listener.getFloatTimeDomainData(samples);
    return samples.reduce((most, sample) => Math.max(most, Math.abs(sample)), 0);
  }
  const start = AudioBufferSourceNode.prototype.start;
  AudioBufferSourceNode.prototype.start = function (...args) {
    observed.cuesSounded += 1;
    observed.cueStarts.push(this.context.currentTime);
    return start.apply(this, args);
  };
})();
