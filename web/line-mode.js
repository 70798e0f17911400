// A terminal's line mode, as a terminal widget addon: typed characters echo (control ones as
// ^X), Backspace erases the last of them with all of its echo, Enter hands the line over, and
// Ctrl+D hands over the line as it is or, on its own, the end of the input.

// Control characters echo as ^X, as a terminal shows them; everything else as typed.
function echoOf(character) {
  const code = character.charCodeAt(0);
  if (character.length === 1 && code < 0x20 && character !== "\t") {
    return "^" + String.fromCharCode(code + 0x40);
  }
  return character;
}

export class LineMode {
  // `streams`: where echo is shown (show), lines go (handOver) and the reader is woken.
  constructor(streams) {
    this.streams = streams;
    this.editing = [];  // the characters of the line being typed
    this.listener = null;
  }

  activate(terminal) {
    this.listener = terminal.onData((data) => this.keysTyped(data));
  }

  dispose() {
    if (this.listener !== null) this.listener.dispose();
    this.listener = null;
  }

  // How many characters of a line are typed and not yet handed over.
  get pending() {
    return this.editing.length;
  }

  // Keys as the widget reports them, one or many at a time (a paste comes whole).
  keysTyped(data) {
    let echo = "";
    for (const character of data) {
      if (character === "\r" || character === "\n") {  // Enter hands the line over
        echo += "\n";
        this.streams.handOver(this.editing.join("") + "\n");
        this.editing = [];
      } else if (character === "\x7f" || character === "\b") {  // Backspace
        const gone = this.editing.pop();
        if (gone !== undefined) echo += "\b \b".repeat(echoOf(gone).length);
      } else if (character === "\x04") {  // Ctrl+D
        this.streams.handOver(this.editing.join(""));
        this.editing = [];
      } else {
        this.editing.push(character);
        echo += echoOf(character);
      }
    }
    if (echo !== "") this.streams.show(echo);
    this.streams.wakeReader();
  }
}
