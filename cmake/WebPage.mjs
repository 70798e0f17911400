// Writes the page's index.html from its template with its stylesheet and its start-up script
// inside it: a stylesheet of its own would hold back the page's script until it had arrived, and
// a start-up script of its own would start the game one round trip later, and on a repeat visit
// only after the page's modules. The content policy allows that one style and that one script by
// their SHA-256, and nothing else inside the page. The template's comments are for whoever reads
// its source, not for a player to download.
// Run as: node WebPage.mjs <index.html> <page.css made small> <start.js made small> <output>
import { createHash } from "node:crypto";
import { readFileSync, writeFileSync } from "node:fs";

const [template, style, start, output] = process.argv.slice(2);
const inside = (file) => readFileSync(file, "utf8").trim();
const digest = (text) => createHash("sha256").update(text).digest("base64");

const values = { MINEFIELD_STYLE: inside(style), MINEFIELD_START: inside(start) };
values.MINEFIELD_STYLE_HASH = digest(values.MINEFIELD_STYLE);
values.MINEFIELD_START_HASH = digest(values.MINEFIELD_START);
const page = readFileSync(template, "utf8")
  .replace(/\n *<!--[\s\S]*?-->/g, "")
  .replace(/@(MINEFIELD_[A-Z_]+)@/g, (_, name) => values[name]);
writeFileSync(output, page);
