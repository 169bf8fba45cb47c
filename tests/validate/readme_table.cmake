# Runs the validation program and compares its outputs with the README's
# copies between the marker comments and with the chart in doc/, so that
# neither can change alone. Arguments: PROGRAM, DATA, README, CHART.
function(compare_block markerName)
  set(arguments ${ARGN})
  execute_process(COMMAND ${PROGRAM} ${arguments}
                  OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${PROGRAM} ${arguments} failed (${status}): ${errors}")
  endif()
  file(READ ${README} readme)
  set(begin "<!-- ${markerName}:begin -->\n")
  set(end "<!-- ${markerName}:end -->")
  string(FIND "${readme}" "${begin}" first)
  string(FIND "${readme}" "${end}" last)
  if(first EQUAL -1 OR last EQUAL -1 OR last LESS first)
    message(FATAL_ERROR "${README} has no block between ${begin} and ${end}")
  endif()
  string(LENGTH "${begin}" beginLength)
  math(EXPR start "${first} + ${beginLength}")
  math(EXPR length "${last} - ${start}")
  string(SUBSTRING "${readme}" ${start} ${length} kept)
  if(NOT kept STREQUAL output)
    message(FATAL_ERROR "The README's ${markerName} block differs from the output of "
                        "${PROGRAM} ${arguments}; put this between the markers:\n${output}")
  endif()
endfunction()

compare_block(validate ${DATA})
compare_block(seams --seams)
# The optimum working frequency's shares, once the README holds their block.
file(READ ${README} readmeText)
string(FIND "${readmeText}" "<!-- validate-optimum:begin -->" optimumBlock)
if(NOT optimumBlock EQUAL -1)
  compare_block(validate-optimum --optimum ${DATA})
endif()

execute_process(COMMAND ${PROGRAM} --meridian-svg OUTPUT_VARIABLE chart RESULT_VARIABLE status)
file(READ ${CHART} kept)
if(NOT status EQUAL 0 OR NOT kept STREQUAL chart)
  message(FATAL_ERROR "${CHART} differs from the output of ${PROGRAM} --meridian-svg")
endif()
