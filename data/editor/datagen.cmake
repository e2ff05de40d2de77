# SYMEDIT.DAT: the symbol editor's frame and connection-point names.
set(_dir ${CMAKE_CURRENT_LIST_DIR})
qv_add_data_file(SYMEDIT.DAT
  ARGS editor-names ${_dir}/frame_names.txt ${_dir}/point_names.txt
  DEPENDS ${_dir}/frame_names.txt ${_dir}/point_names.txt)
