# Runs termix play with a trace and checks the lines that must be in it, in order.
execute_process(COMMAND ${PROGRAM} play ${LESSON} --script ${SCRIPT} --trace ${OUT} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "termix play exited with ${rc}")
endif()
file(STRINGS ${OUT} lines ENCODING UTF-8)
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
if(lines MATCHES "ReportError")
  message(FATAL_ERROR "the sample lesson reported errors:\n${lines}")
endif()
