// The program a test executable drives: each such executable is built
// with its path (see quorvex_program_test in tests/CMakeLists.txt).
#pragma once

#include <string>

namespace quorvex::testing {

std::string programUnderTest();

}  // namespace quorvex::testing
