# The help pages, one per help context ("help_<context>.html"), and the
# pictures they show.
file(GLOB _pages CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.html ${CMAKE_CURRENT_LIST_DIR}/*.png)
foreach(_page ${_pages})
  get_filename_component(_name ${_page} NAME)
  qv_copy_data_file(${_name} ${_page})
endforeach()
