# The desktop tests' fixture: a fresh `cmake --install` of the build tree
# QV_BUILD_DIR into QV_PREFIX, as a user would install it.
file(REMOVE_RECURSE "${QV_PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${QV_BUILD_DIR}" --prefix "${QV_PREFIX}"
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install into ${QV_PREFIX} failed (${result})")
endif()
