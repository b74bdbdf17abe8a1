# Runs termix play with a trace and checks it.
#   PROGRAM, LESSON, SCRIPT, OUT   the program, lesson folder, script and trace file
#   ARGS                           more arguments for termix play (a ;-list)
#   EXPECT                         a file of the lines that must be in the trace, in order ("#" lines
#                                  are comments; LESSON stands for the lesson folder); without it,
#                                  the sample run's lines below
#   FILTER                         a regular expression: the trace lines it matches must be exactly
#                                  the EXPECT lines, no more
#   EXIT, ERROR                    the exit code wanted (0) and a regular expression its standard
#                                  error must match
#   REPORTS                        set when the lesson may report errors
execute_process(COMMAND ${PROGRAM} play ${LESSON} --script ${SCRIPT} --trace ${OUT} ${ARGS}
                RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT DEFINED EXIT)
  set(EXIT 0)
endif()
if(NOT rc EQUAL EXIT)
  message(FATAL_ERROR "termix play exited with ${rc}, not ${EXIT}\n${err}")
endif()
if(DEFINED ERROR AND NOT err MATCHES "${ERROR}")
  message(FATAL_ERROR "standard error does not say '${ERROR}':\n${err}")
endif()
file(STRINGS ${OUT} lines ENCODING UTF-8)
if(DEFINED EXPECT)
  file(STRINGS ${EXPECT} wanted ENCODING UTF-8)
  set(expected)
  foreach(line IN LISTS wanted)
    if(NOT line MATCHES "^#" AND NOT line STREQUAL "")
      string(REPLACE "LESSON" "${LESSON}" line "${line}")
      list(APPEND expected "${line}")
    endif()
  endforeach()
else()
  set(expected
    [[{"mgr":"GetSettings"}]]
    [[{"mgr":"GetToolFolder"}]]
    [[{"mgr":"GetInterfaceFolder"}]]
    [[{"mgr":"GetAudioFolder"}]]
    [[{"mgr":"GetSpeechFolder"}]]
    [[{"mgr":"GetFolder","tool":"termix","folder":"Temp"}]]
    [[{"host":"Init","result":true}]]
    [[{"mgr":"GetRules"}]]
    [[{"mgr":"LaunchTool","name":"Glossary","action":1,"arg":"glossary01"}]]
    [[{"mgr":"LaunchTool","name":"Learning Strategies","action":2,"arg":"strategies01"}]]
    [[{"mgr":"LaunchTool","name":"Help","action":1,"arg":"help01"}]]
    [[{"mgr":"LaunchTool","name":"Culture Tips","action":1,"arg":"tips01"}]]
    [[{"mgr":"LaunchTool","name":"Learning Strategies","action":1,"arg":"strategies01"}]]
    [[{"host":"Startup"}]]
    [[{"host":"NavEnabled","name":"Next","result":true}]]
    [[{"host":"ToolbarEnabled","name":"Culture Tips","result":true}]]
    [[{"host":"NavEnabled","name":"Next","value":false}]]
    [[{"host":"NavEnabled","name":"Next","result":false}]]
    [[{"mgr":"LaunchTool","name":"Help","action":2,"arg":"help01"}]]
    [[{"mgr":"ToolbarCommand","name":"Glossary"}]]
    [[{"mgr":"Navigate","name":"Previous"}]]
    [[{"host":"Shutdown"}]]
  )
endif()
if(DEFINED FILTER)
  set(kept)
  foreach(line IN LISTS lines)
    if(line MATCHES "${FILTER}")
      list(APPEND kept "${line}")
    endif()
  endforeach()
  if(NOT kept STREQUAL expected)
    string(REPLACE ";" "\n" got "${kept}")
    string(REPLACE ";" "\n" want "${expected}")
    message(FATAL_ERROR "the trace lines matching ${FILTER} are\n${got}\nnot\n${want}")
  endif()
else()
  set(at 0)
  list(LENGTH lines count)
  foreach(want IN LISTS expected)
    set(found FALSE)
    while(at LESS count)
      list(GET lines ${at} line)
      math(EXPR at "${at} + 1")
      if(line STREQUAL want)
        set(found TRUE)
        break()
      endif()
    endwhile()
    if(NOT found)
      message(FATAL_ERROR "trace line missing or out of order: ${want}\ntrace:\n${lines}")
    endif()
  endforeach()
endif()
if(NOT REPORTS AND lines MATCHES "ReportError")
  message(FATAL_ERROR "the lesson reported errors:\n${lines}")
endif()
