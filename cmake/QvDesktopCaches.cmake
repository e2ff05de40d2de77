# Runs when installing, after the menu entry and the file types: refreshes the
# prefix's file-type database and its menu cache of which program opens which
# type, so that a desktop already running knows diagrams at once. A staged
# install (DESTDIR, as packages are built) leaves that to the system the
# package is installed on. QV_INSTALL_DATADIR comes from the install rules.

if(NOT "$ENV{DESTDIR}" STREQUAL "")
  return()
endif()
if(IS_ABSOLUTE "${QV_INSTALL_DATADIR}")
  set(_share "${QV_INSTALL_DATADIR}")
else()
  set(_share "${CMAKE_INSTALL_PREFIX}/${QV_INSTALL_DATADIR}")
endif()

foreach(_step "update-mime-database|mime" "update-desktop-database|applications")
  string(REPLACE "|" ";" _step "${_step}")
  list(GET _step 0 _tool)
  list(GET _step 1 _folder)
  # A variable of its own for each tool: a found path is kept.
  find_program(_path_of_${_tool} ${_tool})
  set(_tool_path "${_path_of_${_tool}}")
  if(NOT _tool_path)
    message(STATUS "${_tool} not found: ${_share}/${_folder} is left for the desktop to index")
  else()
    message(STATUS "Refreshing ${_share}/${_folder}")
    execute_process(COMMAND "${_tool_path}" "${_share}/${_folder}" RESULT_VARIABLE _result)
    if(NOT _result EQUAL 0)
      message(WARNING "${_tool} ${_share}/${_folder} failed (${_result})")
    endif()
  endif()
endforeach()
