# Runs this build's design dump under node into a file, then the native one
# comparing its own lines with it; the native one reports the counts or the
# first difference.
if(NOT EXISTS "${NATIVE}")
  message(FATAL_ERROR "There is no native ${NATIVE} to compare with: build the target otcalc_design_dump "
    "of the default preset first, or name it with -DOTCALC_NATIVE_DESIGN_DUMP=<path>.")
endif()
execute_process(COMMAND ${NODE} ${WEB} --count ${COUNT} --out web_design_dump.txt --report web_dump_report.txt
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "The WebAssembly design dump failed: ${status}")
endif()
execute_process(COMMAND ${NATIVE} --count ${COUNT} --compare web_design_dump.txt --report native_dump_report.txt
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "The WebAssembly build's figures differ from the native build's")
endif()
