// The least a game of refused words can cost: the same bytes, the same writes per turn, no game.
#include <unistd.h>

#include <string>
#include <vector>

namespace {

void writeAll(const std::string& text) {
  for (std::size_t done = 0; done < text.size();) {
    const ssize_t n = write(STDOUT_FILENO, text.data() + done, text.size() - done);
    if (n <= 0) return;
    done += static_cast<std::size_t>(n);
  }
}

}  // namespace

int main() {
  std::string input;
  char buffer[1 << 16];
  for (ssize_t n; (n = read(STDIN_FILENO, buffer, sizeof buffer)) > 0;) input.append(buffer, n);

  std::vector<std::string> screen = {"______________________________\n",
                                     "-------------------------------\n",
                                     "|O| | | | | | | | | | | | | | |\n"};
  for (int row = 1; row < 7; ++row) screen.push_back("| | | | | | | | | | | | | | | |\n");
  for (char goal : std::string("WIN"))
    screen.push_back(std::string("| | | | | | | | | | | | | | |") + goal + "|\n");
  screen.push_back(screen[0]);
  screen.push_back(screen[1]);
  screen.push_back("Bombs around:0\n");
  screen.push_back("Make a move\n");
  screen.push_back("W = forward, A = Left, S = Backward,D = Right\n");

  writeAll("How many bombs should there be?(10-55)\n");
  // One turn per word after the bomb answer, and one more screen before the input runs out.
  int words = 0;
  bool inWord = false;
  for (char c : input) {
    const bool blank = c == ' ' || c == '\n' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
    if (!blank && !inWord) ++words;
    inWord = !blank;
  }
  for (int turn = 0; turn < words; ++turn) {
    for (const std::string& line : screen) writeAll(line);
  }
  return 1;
}
