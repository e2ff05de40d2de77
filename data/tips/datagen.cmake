# The daily tips, one rich-text file per subject, and the ideas text.
file(GLOB _tips CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.tip ${CMAKE_CURRENT_LIST_DIR}/*.rtf)
foreach(_tip ${_tips})
  get_filename_component(_name ${_tip} NAME)
  qv_copy_data_file(${_name} ${_tip})
endforeach()
