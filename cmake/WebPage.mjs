// Writes the page's index.html from its template with its stylesheet and its start-up script
// inside it: a stylesheet of its own would hold back the page's script until it had arrived, and
// a start-up script of its own would start the game one round trip later, and on a repeat visit
// only after the page's modules. The content policy allows that one style and that one script by
// their SHA-256, and nothing else inside the page. The touch pad's moves are named as the game
// names them aloud, read from the game's own header. The template's comments are for whoever
// reads its source, not for a player to download.
// Run as: node WebPage.mjs <index.html> <page.css made small> <start.js made small> <Minefield.h>
//   <output>
import { createHash } from "node:crypto";
import { readFileSync, writeFileSync } from "node:fs";

const [template, style, start, header, output] = process.argv.slice(2);
const inside = (file) => readFileSync(file, "utf8").trim();
const digest = (text) => createHash("sha256").update(text).digest("base64");

const values = { MINEFIELD_STYLE: inside(style), MINEFIELD_START: inside(start) };
values.MINEFIELD_STYLE_HASH = digest(values.MINEFIELD_STYLE);
values.MINEFIELD_START_HASH = digest(values.MINEFIELD_START);
const said = readFileSync(header, "utf8");
for (const move of ["forwardSaid", "leftSaid", "backwardSaid", "rightSaid"]) {
  const named = said.match(new RegExp(`\\b${move} = "([^"]+)";`));
  if (!named) throw new Error(`${header} names no ${move}`);
  values[move] = named[1];
}
const page = readFileSync(template, "utf8")
  .replace(/\n *<!--[\s\S]*?-->/g, "")
  .replace(/@(\w+)@/g, (_, name) => {
    if (!(name in values)) throw new Error(`${template} asks for ${name}, which is not known`);
    return values[name];
  });
writeFileSync(output, page);
