// The least a start-up can cost: print the bomb prompt, read one word, end.
#include <iostream>
#include <string>

int main() {
  std::cout << "How many bombs should there be?(10-55)" << std::endl;
  std::string word;
  std::cin >> word;
  return 1;
}
