# Every figure the program prints rests on long double being the x87
# extended format (a 64-bit significand). AArch64's 128-bit long double,
# or a 64-bit one, would change them all silently: refuse such a build.
include(CheckCXXSourceCompiles)
check_cxx_source_compiles("
  #include <limits>
  static_assert(std::numeric_limits<long double>::digits == 64, \"\");
  int main() { return 0; }" QUORVEX_HAS_X87_EXTENDED)
if(NOT QUORVEX_HAS_X87_EXTENDED)
  message(FATAL_ERROR
    "QUORVEX needs long double to be the x87 80-bit extended format "
    "(std::numeric_limits<long double>::digits == 64), as on x86 and x86-64. "
    "This compiler's long double is different, and every figure would change.")
endif()
