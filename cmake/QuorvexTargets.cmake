# How every target of the project is compiled. The warnings are each
# target's own; the floating-point rules travel with the numeric library
# (see src/numeric/CMakeLists.txt) to everything that computes with it.
function(quorvex_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
endfunction()
