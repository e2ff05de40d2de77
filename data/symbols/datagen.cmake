# The symbol libraries: SYS_LIB._SL (the power point, the transformer
# middles, the rung number), the standard library and new_lib.dat, the
# starter symbols of every new library. Each symbol is saved as the symbol
# editor saves it, against the class table built beside it.
set(_dir ${CMAKE_CURRENT_LIST_DIR})
set(_classes ${QV_DATA_OUTPUT_DIR}/TQXXYDLL.DAT)
foreach(_part system standard starter)
  file(GLOB _sources_${_part} CONFIGURE_DEPENDS ${_dir}/${_part}/*)
endforeach()
qv_add_data_file(SYS_LIB._SL
  ARGS library ${_classes} ${_dir}/system/library.txt
  DEPENDS ${_classes} ${_sources_system})
qv_add_data_file(STANDARD.SLB
  ARGS library ${_classes} ${_dir}/standard/library.txt
  DEPENDS ${_classes} ${_sources_standard})
qv_add_data_file(new_lib.dat
  ARGS copy-file ${_classes} ${_dir}/starter/library.txt
  DEPENDS ${_classes} ${_sources_starter})
