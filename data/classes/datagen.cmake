# TQXXYDLL.DAT: the class table, the line codes and the test spots.
set(_dir ${CMAKE_CURRENT_LIST_DIR})
qv_add_data_file(TQXXYDLL.DAT
  ARGS class-table ${_dir}/class_table.txt ${_dir}/line_codes.txt ${_dir}/test_spots.txt
  DEPENDS ${_dir}/class_table.txt ${_dir}/line_codes.txt ${_dir}/test_spots.txt)
