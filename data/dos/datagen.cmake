# The import of DOS-version diagrams: DOSNAMES.DAT (the symbol of each DOS
# cell code, table in tools/datagen/dos_symbol_names.cpp), DOS.SLB (those
# symbols) and Legend.Dat (the title block).
set(_dir ${CMAKE_CURRENT_LIST_DIR})
set(_classes ${QV_DATA_OUTPUT_DIR}/TQXXYDLL.DAT)
file(GLOB _dos_symbol_sources CONFIGURE_DEPENDS ${_dir}/../symbols/standard/*.sym)
qv_add_data_file(DOS.SLB
  ARGS library ${_classes} ${_dir}/library.txt
  DEPENDS ${_classes} ${_dir}/library.txt ${_dos_symbol_sources})
qv_add_data_file(DOSNAMES.DAT
  ARGS dos-names ${_dir}/library.txt
  DEPENDS ${_dir}/library.txt ${_dos_symbol_sources} ${PROJECT_SOURCE_DIR}/tools/datagen/dos_symbol_names.cpp)
qv_add_data_file(Legend.Dat
  ARGS dos-title-block ${_dir}/title_block.txt
  DEPENDS ${_dir}/title_block.txt)
