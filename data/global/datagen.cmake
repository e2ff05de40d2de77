# TQXGLB.DAT: class types, hot areas, drawing tools, display layouts and
# tool-window placements.
set(_dir ${CMAKE_CURRENT_LIST_DIR})
set(_sources class_types.txt hot_areas.txt line_style_defaults.txt drawing_object_types.txt
             display_layouts.txt tool_windows.txt)
list(TRANSFORM _sources PREPEND ${_dir}/)
qv_add_data_file(TQXGLB.DAT ARGS global-data ${_dir} DEPENDS ${_sources})
