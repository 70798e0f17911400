// The game's code brought in: its WebAssembly fetched and compiled here rather than by
// emscripten's glue (minefield.js), whose own loader leaves a fetch that fails on the network
// unanswered, so that every way of failing on the way reaches `failed`: a browser without
// WebAssembly, a file missing or cut short, the network gone.

// Compiled as it arrives where the host serves it as WebAssembly; from its bytes elsewhere.
async function compiled(imports) {
  const response = await fetch("minefield.wasm", { credentials: "same-origin" });
  if (!response.ok) throw new Error(`minefield.wasm: ${response.status}`);
  if (response.headers.get("content-type") === "application/wasm") {
    return (await WebAssembly.instantiateStreaming(response, imports)).instance;
  }
  return (await WebAssembly.instantiate(await response.arrayBuffer(), imports)).instance;
}

// Loads the game into `module` (emscripten's Module: its runtime calls back through it);
// `failed(why, advice)` is told when it cannot.
export function loadGame(module, failed) {
  if (typeof WebAssembly !== "object") {
    failed("This browser cannot run the game: it has no WebAssembly.",
           "Try again in another browser, or a newer one.");
    return;
  }
  const notLoaded = () => failed("The game could not be loaded.");
  module.instantiateWasm = (imports, ready) => {
    compiled(imports).then(ready, notLoaded);
    return {};  // the exports come later, through `ready`
  };
  const script = document.createElement("script");
  script.src = "minefield.js";
  script.onerror = notLoaded;
  document.body.appendChild(script);
}
