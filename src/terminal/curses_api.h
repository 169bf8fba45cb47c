// The terminal library as this backend uses it. Its function-like macros
// (clear, erase, move...) would clash with ordinary member names; it offers
// the same as functions.
#pragma once

#define NCURSES_NOMACROS
#include <curses.h>
