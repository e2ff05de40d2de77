# The example diagrams: drawn by the program itself (qv_datagen examples
# starts it without windows on the data built here) and saved with its own
# Save, so they always open in the current file format. They need the whole
# data folder, so they are built after it, by a target of their own.
set(_dir ${QV_DATA_OUTPUT_DIR})
set(QV_EXAMPLE_DIAGRAMS)
foreach(_name Motor_Start_Stop Off_Delay_Timer Selector_Switch Control_Transformer)
  list(APPEND QV_EXAMPLE_DIAGRAMS ${_dir}/Examples/${_name}.lad)
endforeach()
add_custom_command(OUTPUT ${QV_EXAMPLE_DIAGRAMS}
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
          $<TARGET_FILE:qv_datagen> examples ${_dir} ${_dir}/Examples
  DEPENDS qv_datagen shipped_data standard_sound_library ${_dir}/TQXXYDLL.DAT ${_dir}/SYS_LIB._SL ${_dir}/STANDARD.SLB
  COMMENT "Drawing the example diagrams"
  VERBATIM)
add_custom_target(example_diagrams ALL DEPENDS ${QV_EXAMPLE_DIAGRAMS})
