# The multi-cell component files (.PIO, .TIO, .VIO, .SIO), one for each line
# of components.txt.
set(QV_MULTICELL_TABLE ${CMAKE_CURRENT_LIST_DIR}/components.txt)
file(STRINGS ${QV_MULTICELL_TABLE} QV_MULTICELL_LINES REGEX "^[^#].*\\|")
foreach(line ${QV_MULTICELL_LINES})
  string(REGEX REPLACE "^ *([^|]*[^| ]) *\\|.*$" "\\1" file "${line}")
  qv_add_data_file("${file}" ARGS multicell ${QV_MULTICELL_TABLE} "${file}" DEPENDS ${QV_MULTICELL_TABLE})
endforeach()
