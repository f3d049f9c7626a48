# Makes the one HTML file of the page: the markup with the style, the
# WebAssembly module and the page's scripts written into it, so that the file
# needs nothing beside it.
# Usage: cmake -DTEMPLATE=… -DSTYLE=… -DSCRIPTS=a.js|b.js -DMODULE=… -DOUTPUT=… -P assemble_page.cmake

foreach(required TEMPLATE STYLE SCRIPTS MODULE OUTPUT)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "assemble_page.cmake needs -D${required}=…")
  endif()
endforeach()

# A script's text may not close its element before its end.
function(read_script path out)
  file(READ "${path}" text)
  string(REPLACE "</script" "<\\/script" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

file(READ "${TEMPLATE}" page)
file(READ "${STYLE}" style)
read_script("${MODULE}" module)
string(REPLACE "|" ";" script_paths "${SCRIPTS}")
set(scripts "")
foreach(path IN LISTS script_paths)
  read_script("${path}" text)
  string(APPEND scripts "${text}\n")
endforeach()

# The template names each part once, in this order; each part goes in as it
# stands, so a marker written inside a part is not looked for.
set(rest "${page}")
set(assembled "")
foreach(marker STYLE MODULE SCRIPTS)
  string(FIND "${rest}" "@OTCALC_${marker}@" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${TEMPLATE} lacks @OTCALC_${marker}@ where it belongs")
  endif()
  string(SUBSTRING "${rest}" 0 ${at} before)
  string(LENGTH "@OTCALC_${marker}@" marker_length)
  math(EXPR after "${at} + ${marker_length}")
  string(SUBSTRING "${rest}" ${after} -1 rest)
  string(TOLOWER ${marker} part)
  string(APPEND assembled "${before}${${part}}")
endforeach()
string(APPEND assembled "${rest}")
file(WRITE "${OUTPUT}" "${assembled}")
