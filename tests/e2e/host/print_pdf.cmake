# Plays print.script with TERMIX_PRINT_TO set and checks that the PDF was written: the printing
# module is found beside the library the program loaded.
#   PROGRAM, LESSON, SCRIPT, OUT   the program, lesson folder, script and the PDF to write
file(REMOVE ${OUT})
set(ENV{TERMIX_PRINT_TO} ${OUT})
execute_process(COMMAND ${PROGRAM} play ${LESSON} --script ${SCRIPT} RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "termix play exited with ${rc}\n${err}")
endif()
if(err MATCHES "Printer error")
  message(FATAL_ERROR "the print failed:\n${err}")
endif()
if(NOT EXISTS ${OUT})
  message(FATAL_ERROR "no PDF at ${OUT}\n${err}")
endif()
file(READ ${OUT} head LIMIT 4 HEX)
if(NOT head STREQUAL "25504446")  # "%PDF"
  message(FATAL_ERROR "${OUT} is not a PDF")
endif()
