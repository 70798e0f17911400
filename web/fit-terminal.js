// The terminal sized to its box, as a terminal widget addon: a wide screen gets 80 columns; a
// narrow one as few as the game's widest line needs (the key legend, 46 characters, and the
// cursor after a word), in a font as large as fits, so a phone needs neither zoom nor scrolling
// sideways. Sized again whenever the window changes (a phone turned on its side). A terminal
// made at the size `layout` gives is not sized again as it starts, which costs a slow phone a
// tenth of a second.

const WIDE = { cols: 80, rows: 24 };
const NARROW = { cols: 48, rows: 20 };  // a whole turn's screen, 17 lines, and the word under it
const LARGEST_FONT = 15;
const SMALLEST_WIDE_FONT = 12;  // below it, the narrow terminal in a larger font reads better

export class FitTerminal {
  constructor(box) {
    this.box = box;
    this.fit = () => this.resize();
    this.measure = document.createElement("canvas").getContext("2d");
  }

  activate(terminal) {
    this.terminal = terminal;
    this.resize();
    window.addEventListener("resize", this.fit);
  }

  dispose() {
    window.removeEventListener("resize", this.fit);
  }

  // The terminal's size and font for the box as it is now, in the font family given.
  layout(fontFamily) {
    const style = getComputedStyle(this.box);
    const room = this.box.clientWidth - parseFloat(style.paddingLeft) -
      parseFloat(style.paddingRight);
    // The terminal alone fits the window's height too, so the whole board shows at once.
    const tall = window.innerHeight - 2 * parseFloat(style.paddingTop) - 8;
    const cell = this.cell(fontFamily);
    const largest = ({ cols, rows }) => Math.min(LARGEST_FONT,
      Math.floor((10 * room) / (cols * cell.width)) / 10,
      Math.floor((10 * tall) / (rows * cell.height)) / 10);
    const chosen = largest(WIDE) >= SMALLEST_WIDE_FONT ? WIDE : NARROW;
    return { ...chosen, fontSize: largest(chosen) };
  }

  resize() {
    const terminal = this.terminal;
    const { cols, rows, fontSize } = this.layout(terminal.options.fontFamily);
    if (terminal.options.fontSize !== fontSize) terminal.options.fontSize = fontSize;
    if (terminal.cols !== cols || terminal.rows !== rows) terminal.resize(cols, rows);
  }

  // The size of one cell at a font size of 1 px, with room for the widget rounding it up.
  cell(fontFamily) {
    this.measure.font = `100px ${fontFamily}`;
    const metrics = this.measure.measureText("W".repeat(10));
    return {
      width: (metrics.width / 1000) * 1.03,
      height: ((metrics.fontBoundingBoxAscent + metrics.fontBoundingBoxDescent) / 100) * 1.05,
    };
  }
}
