// The README's two pictures of the page: the built site served from this machine, played in
// headless Chromium on a phone's screen and on a desktop's, its clock frozen, each line of
// `typed` typed in turn, then the screen taken as a PNG. Beside them, pictures.json records
// what each picture shows: the page's size, whether as on a phone, the text on the game's
// screen, and the picture's SHA-256, so that the README's test can tell these pictures apart
// from any other PNG.
// Usage: node tools/page-pictures.mjs <site> <folder> <clock, ms since 1970> <typed line>...
import { createHash } from "node:crypto";
import { writeFileSync } from "node:fs";
import { chromium, devices } from "playwright-core";
import { serveSite } from "../bench/page/site-server.mjs";
import { launchWithoutOwnUi } from "./browser-ui.mjs";

const [site, folder, clock, ...typed] = process.argv.slice(2);
const SCREENS = {
  phone: { ...devices["Pixel 7"], deviceScaleFactor: 1 },
  desktop: { viewport: { width: 1000, height: 470 } },
};

const { origin, server } = await serveSite(site);
const browser = await launchWithoutOwnUi(chromium, {
  executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
  // Only the game's own page is opened, served from this machine.
  args: ["--no-sandbox", "--disable-gpu", "--no-first-run", "--disable-background-networking"],
});
const pictured = {};
try {
  for (const [name, screen] of Object.entries(SCREENS)) {
    const context = await browser.newContext({ ...screen, serviceWorkers: "block" });
    const page = await context.newPage();
    await page.clock.setFixedTime(Number(clock));
    await page.goto(`${origin}/`);
    const shown = page.locator("#screen");
    for (const line of typed) {
      const before = await shown.textContent();
      await page.locator("#typing").fill(line);
      await page.keyboard.press("Enter");
      await page.waitForFunction((was) => document.getElementById("screen").textContent !== was,
                                 before);
    }
    const picture = await page.screenshot({ path: `${folder}/${name}.png` });
    pictured[`${name}.png`] = {
      ...page.viewportSize(),
      phone: Boolean(screen.isMobile),
      screen: await shown.textContent(),
      sha256: createHash("sha256").update(picture).digest("hex"),
    };
    await context.close();
  }
  writeFileSync(`${folder}/pictures.json`, `${JSON.stringify(pictured, null, 1)}\n`);
} finally {
  await browser.close();
  server.close();
}
