// The game started before anything else of the page: its WebAssembly fetched and compiled as it
// arrives and emscripten's glue (minefield.js) asked for, from the page's head, while the rest of
// the page is still coming; on a slow phone every step the game waits for counts. The one script
// inside the page (its content policy allows it by its digest), so it runs as soon as it is read,
// not after the page's own modules. It makes `Module`, emscripten's: main.js wires the page to it
// and starts main once `Module.loaded` settles. Every way of failing on the way settles it too:
// a browser without WebAssembly, a file missing or cut short, the network gone.
(() => {
  // Compiled as it arrives where the host serves it as WebAssembly; from its bytes elsewhere.
  async function compiled() {
    const response = await fetch("minefield.wasm", { credentials: "same-origin" });
    if (!response.ok) throw new Error(`minefield.wasm: ${response.status}`);
    if (response.headers.get("content-type") === "application/wasm") {
      return WebAssembly.compileStreaming(response);
    }
    return WebAssembly.compile(await response.arrayBuffer());
  }

  let ready;
  let notLoaded;
  const game = (window.Module = {
    // Resolves once the runtime is ready for main; rejects with "no WebAssembly" or "not loaded".
    loaded: new Promise((resolve, reject) => {
      ready = resolve;
      notLoaded = reject;
    }),
    onRuntimeInitialized: () => ready(),
    // Until main.js tells it otherwise, the runtime stopping means the game never came.
    onAbort: () => notLoaded("not loaded"),
  });
  game.loaded.catch(() => {});  // told once main.js listens

  if (typeof WebAssembly !== "object") {
    notLoaded("no WebAssembly");
    return;
  }
  const code = compiled();
  code.catch(() => notLoaded("not loaded"));  // at once, though the glue may never ask for it
  game.instantiateWasm = (imports, receive) => {
    code.then((compiledCode) => WebAssembly.instantiate(compiledCode, imports))
      .then((instance) => receive(instance), () => notLoaded("not loaded"));
    return {};  // the exports come later, through `receive`
  };
  const glue = document.createElement("script");
  glue.src = "minefield.js";
  glue.onerror = () => notLoaded("not loaded");
  document.head.append(glue);
})();
