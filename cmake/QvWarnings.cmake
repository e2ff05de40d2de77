# Our own code builds with warnings as errors; third-party headers come in as
# system includes so they cannot break the build.
function(qv_strict_warnings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wcast-align
    -Wunused -Woverloaded-virtual -Wformat=2 -Werror)
endfunction()

# Collects the sources of one folder tree; new files join the build on the
# next configure without touching the CMake lists.
function(qv_glob_sources out)
  file(GLOB_RECURSE _files CONFIGURE_DEPENDS ${ARGN})
  set(${out} ${_files} PARENT_SCOPE)
endfunction()
