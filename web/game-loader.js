// The game's code brought in: its WebAssembly fetched and compiled here rather than by
// emscripten's glue (minefield.js), whose own loader leaves a fetch that fails on the network
// unanswered, so that every way of failing on the way reaches `failed`: a browser without
// WebAssembly, a file missing or cut short, the network gone. Compiling starts as soon as this
// module is first imported, before the rest of the page is set up and while the glue is still on
// its way: on a slow phone every step the game waits for counts.

// Compiled as it arrives where the host serves it as WebAssembly; from its bytes elsewhere.
async function compiled() {
  const response = await fetch("minefield.wasm", { credentials: "same-origin" });
  if (!response.ok) throw new Error(`minefield.wasm: ${response.status}`);
  if (response.headers.get("content-type") === "application/wasm") {
    return WebAssembly.compileStreaming(response);
  }
  return WebAssembly.compile(await response.arrayBuffer());
}

const code = typeof WebAssembly === "object" ? compiled() : null;
if (code !== null) code.catch(() => {});  // a failure is told once the page can tell it

// Loads the game into `module` (emscripten's Module: its runtime calls back through it);
// `failed(why, advice)` is told when it cannot.
export function loadGame(module, failed) {
  if (code === null) {
    failed("This browser cannot run the game: it has no WebAssembly.",
           "Try again in another browser, or a newer one.");
    return;
  }
  const notLoaded = () => failed("The game could not be loaded.");
  code.catch(notLoaded);  // told at once, though the glue may never ask for the code
  module.instantiateWasm = (imports, ready) => {
    code.then((compiledCode) => WebAssembly.instantiate(compiledCode, imports))
      .then((instance) => ready(instance), notLoaded);
    return {};  // the exports come later, through `ready`
  };
  const script = document.createElement("script");
  script.src = "minefield.js";
  script.onerror = notLoaded;
  document.body.appendChild(script);
}
