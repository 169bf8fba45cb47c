// The yardstick for the program's start-up: a C++ program linked with
// ncurses, as the program is, that does nothing but touch the library.
#include <curses.h>

#include <string>

int main(int argc, char**) {
  std::string text = "yardstick";
  // Never true; keeps the library needed without starting a screen.
  if (argc > 99) initscr();
  return text.empty() ? 1 : 0;
}
