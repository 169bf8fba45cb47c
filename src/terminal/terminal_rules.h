// What every full-screen face of the program does alike on the terminal:
// the character type it draws in, the keys handed over character by
// character to be read whole (KeyReader), how long an Esc waits for the
// rest of a sequence, and the stop that Ctrl-Z asks for.
#pragma once

#include <chrono>

namespace quorvex {

class SignalCatcher;
class TtyModes;

// Before the library starts. The glyphs need a UTF-8 character type: a
// process with no locale set at all (the C locale) is taken to sit on a
// UTF-8 terminal, as nearly all terminals are; a locale that names another
// character set is obeyed, and what it cannot show is drawn as "?". Only
// the character type changes: number formats are the program's own.
void chooseCharacterType();

// Once the library has started: every character as it comes, unechoed and
// without waiting, with Ctrl-C and Ctrl-Z still signals.
void takeKeysAsCharacters();

// How long an Esc waits for the rest of a key's sequence before it is the
// Esc key: long enough for a slow network link, short enough not to be a
// bother. ESCDELAY, as other programs on the terminal library read it,
// sets another. Once the library has started.
std::chrono::milliseconds escapeDelay();

// Ctrl-Z: gives the terminal back as the shell had it and stops the
// process until it is continued. Back from the stop, the shell's settings
// of that time are the ones to give back at the end, and the next update
// takes the terminal again (drawing it all afresh is the caller's part).
void stopForTheShell(TtyModes& modes, SignalCatcher& signals);

}  // namespace quorvex
