# Quellorvane Schemes.dat: the named colour schemes.
qv_add_data_file("Quellorvane Schemes.dat"
  ARGS schemes ${CMAKE_CURRENT_LIST_DIR}/schemes.txt
  DEPENDS ${CMAKE_CURRENT_LIST_DIR}/schemes.txt)
