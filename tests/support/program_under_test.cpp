/*
 * Gives the program's path, fixed when the test executable is compiled.
 */
#include "program_under_test.h"

std::string quorvex::testing::programUnderTest() { return QUORVEX_PROGRAM_UNDER_TEST; }
