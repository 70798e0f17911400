// Lighthouse's mobile scores of the built page, served gzipped from this machine, in Debian's
// Chromium. Usage: node bench/page/lighthouse.mjs SITE; prints one line of JSON: each category's
// score out of 100, and the performance score's metrics as Lighthouse shows them.
import { execFile } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { promisify } from "node:util";
import { Launcher } from "chrome-launcher";
import { withoutOwnUi } from "../../tools/browser-ui.mjs";
import { serveSite } from "./site-server.mjs";

const [site] = process.argv.slice(2);
const { origin, server } = await serveSite(site);
const work = mkdtempSync(join(tmpdir(), "minefield-lighthouse-"));
const report = join(work, "report.json");
const lighthouse = new URL("../../node_modules/.bin/lighthouse", import.meta.url).pathname;
try {
  await promisify(execFile)(lighthouse, [`${origin}/`, "--quiet", "--form-factor=mobile",
    "--output=json", `--output-path=${report}`,
    // Chromium refuses to start as root with its sandbox: only root goes without it.
    `--chrome-flags=--headless=new ${process.getuid?.() === 0 ? "--no-sandbox " : ""}` +
    "--disable-gpu --no-first-run " +
    "--disable-background-networking --disable-component-update --disable-sync " +
    // after chrome-launcher's own list of features turned off, which it replaces
    withoutOwnUi(Launcher.defaultFlags())[1]],
  { env: { ...process.env, CHROME_PATH: process.env.CHROMIUM || "/usr/bin/chromium" } });
  const { categories, audits } = JSON.parse(readFileSync(report, "utf8"));
  const scores = Object.fromEntries(
    Object.entries(categories).map(([name, { score }]) => [name, Math.round(score * 100)]));
  const metrics = Object.fromEntries(categories.performance.auditRefs
    .filter(({ weight }) => weight > 0).map(({ id }) => [id, audits[id].displayValue]));
  console.log(JSON.stringify({ ...scores, metrics }));
} finally {
  server.close();
  rmSync(work, { recursive: true, force: true });
}
