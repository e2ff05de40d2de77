# Runs when installing: writes the menu entry with the path the program is
# installed to and puts it in share/applications. QV_DESKTOP_ENTRY_TEMPLATE,
# QV_DESKTOP_ENTRY_OUTPUT, QV_INSTALL_BINDIR and QV_INSTALL_DATADIR come from
# the install rules.

function(qv_under_prefix out folder)
  if(IS_ABSOLUTE "${folder}")
    set(${out} "${folder}" PARENT_SCOPE)
  else()
    get_filename_component(_prefix "${CMAKE_INSTALL_PREFIX}" ABSOLUTE)
    set(${out} "${_prefix}/${folder}" PARENT_SCOPE)
  endif()
endfunction()

qv_under_prefix(_bin "${QV_INSTALL_BINDIR}")
set(_program "${_bin}/quellorvane")
if(_program MATCHES "[\n\r]")
  message(FATAL_ERROR "A menu entry cannot name a program path with a line break: ${_program}")
endif()

# The command line of Exec: a path with a reserved character is quoted, with
# ", `, $ and \ escaped inside the quotes; a percent sign is doubled so it is
# not taken for a field code.
set(_exec "${_program}")
if(_exec MATCHES "[ \t\"'\\\\><~|&;$*?#()`]")
  string(REPLACE "\\" "\\\\" _exec "${_exec}")
  string(REPLACE "\"" "\\\"" _exec "${_exec}")
  string(REPLACE "`" "\\`" _exec "${_exec}")
  string(REPLACE "$" "\\$" _exec "${_exec}")
  set(_exec "\"${_exec}\"")
endif()
string(REPLACE "%" "%%" _exec "${_exec}")
# Every value of the entry then escapes its backslashes once more.
string(REPLACE "\\" "\\\\" QV_EXEC "${_exec}")
string(REPLACE "\\" "\\\\" QV_TRY_EXEC "${_program}")

configure_file("${QV_DESKTOP_ENTRY_TEMPLATE}" "${QV_DESKTOP_ENTRY_OUTPUT}" @ONLY)
if(IS_ABSOLUTE "${QV_INSTALL_DATADIR}")
  set(_applications "${QV_INSTALL_DATADIR}/applications")
else()
  set(_applications "${CMAKE_INSTALL_PREFIX}/${QV_INSTALL_DATADIR}/applications")
endif()
file(INSTALL DESTINATION "${_applications}" TYPE FILE FILES "${QV_DESKTOP_ENTRY_OUTPUT}")
