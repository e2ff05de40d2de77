# qv_add_data_file(<file name> ARGS <datagen arguments...> DEPENDS <sources...>)
# builds one shipped data file into the data output folder with
# `datagen <arguments...> <output>` and installs it with the others.
function(qv_add_data_file name)
  cmake_parse_arguments(A "" "" "ARGS;DEPENDS" ${ARGN})
  set(output ${QV_DATA_OUTPUT_DIR}/${name})
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
            $<TARGET_FILE:qv_datagen> ${A_ARGS} ${output}
    DEPENDS qv_datagen ${A_DEPENDS}
    COMMENT "Building data file ${name}"
    VERBATIM)
  set_property(GLOBAL APPEND PROPERTY QV_DATA_FILES ${output})
endfunction()

# qv_copy_data_file(<file name> <source>) ships an authored file as it is.
function(qv_copy_data_file name source)
  set(output ${QV_DATA_OUTPUT_DIR}/${name})
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${output}
    DEPENDS ${source}
    COMMENT "Copying data file ${name}"
    VERBATIM)
  set_property(GLOBAL APPEND PROPERTY QV_DATA_FILES ${output})
endfunction()
