// The built site served from this machine as a static host serves it: every file gzipped once,
// sent compressed to a browser that asks for it. For the benchmarks and the README's pictures.
import { readFileSync, readdirSync, statSync } from "node:fs";
import { createServer } from "node:http";
import { extname, join } from "node:path";
import { gzipSync } from "node:zlib";

const TYPES = {
  ".html": "text/html", ".js": "text/javascript", ".css": "text/css", ".wasm": "application/wasm",
  ".wav": "audio/wav", ".png": "image/png", ".svg": "image/svg+xml",
  ".webmanifest": "application/manifest+json",
};

// Serves the folder `site`, and `extra` ({path: contents}) beside it, on a free port of
// 127.0.0.1. Resolves to { origin, server }.
export async function serveSite(site, extra = {}) {
  const files = new Map();
  const add = (path, data) => files.set(path, {
    data, gzipped: gzipSync(data, { level: 9 }), type: TYPES[extname(path)],
  });
  const addFolder = (folder, prefix) => {
    for (const name of readdirSync(folder)) {
      const path = join(folder, name);
      if (statSync(path).isDirectory()) addFolder(path, `${prefix}${name}/`);
      else add(prefix + name, readFileSync(path));
    }
  };
  addFolder(site, "/");
  for (const [path, data] of Object.entries(extra)) add(path, data);

  const server = createServer((request, response) => {
    let path = new URL(request.url, "http://here").pathname;
    if (path.endsWith("/")) path += "index.html";
    const file = files.get(path);
    if (file === undefined) {
      response.writeHead(404).end();
      return;
    }
    const gzip = /\bgzip\b/.test(request.headers["accept-encoding"] || "");
    response.writeHead(200, { "content-type": file.type || "application/octet-stream",
      ...(gzip ? { "content-encoding": "gzip" } : {}) });
    response.end(gzip ? file.gzipped : file.data);
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  return { origin: `http://127.0.0.1:${server.address().port}`, server };
}
