# cmake -DPROGRAM=quorvex -DCOMPLETION_SHELL=bash -DOUTPUT=FILE -P WriteCompletion.cmake
# Writes the program's completion script for a shell, whole or not at all.
get_filename_component(folder ${OUTPUT} DIRECTORY)
file(MAKE_DIRECTORY ${folder})
execute_process(COMMAND ${PROGRAM} --completions ${COMPLETION_SHELL}
                OUTPUT_FILE ${OUTPUT}.new RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  file(REMOVE ${OUTPUT}.new)
  message(FATAL_ERROR "${PROGRAM} --completions ${COMPLETION_SHELL} failed: ${status}")
endif()
file(RENAME ${OUTPUT}.new ${OUTPUT})
