# Compiles through ccache where it is installed, with one cache shared by every
# checkout and build tree of the project: a fresh clone in another folder, the
# sanitizer tree and the fuzz tree then reuse what was compiled before.
#
# The cache folder is fixed (QV_COMPILER_CACHE_DIR, outside the clone); paths
# below the source folder are made relative before hashing (base_dir) and the
# working folder is left out of the hash, so two clones hash alike. Depend mode
# takes the headers from the compiler's own dependency output, so a miss costs
# one compile, not a preprocessor run first. Without ccache the build is the
# same, only slower; QV_COMPILER_CACHE=OFF or a launcher given by hand turns it
# off.
option(QV_COMPILER_CACHE "Compile through ccache when it is installed" ON)
if(NOT QV_COMPILER_CACHE OR CMAKE_CXX_COMPILER_LAUNCHER OR CMAKE_C_COMPILER_LAUNCHER)
  return()
endif()
find_program(QV_CCACHE ccache)
if(NOT QV_CCACHE)
  return()
endif()
if(DEFINED ENV{HOME} AND NOT "$ENV{HOME}" STREQUAL "")
  set(_qv_cache_default "$ENV{HOME}/.cache/quellorvane/ccache")
else()
  set(_qv_cache_default "${CMAKE_BINARY_DIR}/ccache")
endif()
set(QV_COMPILER_CACHE_DIR "${_qv_cache_default}" CACHE PATH "Folder of the compiler cache that every checkout shares")
set(QV_COMPILER_CACHE_SIZE "25G" CACHE STRING "Largest size of the compiler cache")
set(_qv_launcher /usr/bin/env
    "CCACHE_DIR=${QV_COMPILER_CACHE_DIR}"
    "CCACHE_BASEDIR=${PROJECT_SOURCE_DIR}"
    CCACHE_NOHASHDIR=1
    CCACHE_DEPEND=1
    "CCACHE_MAXSIZE=${QV_COMPILER_CACHE_SIZE}"
    ${QV_CCACHE})
set(CMAKE_C_COMPILER_LAUNCHER ${_qv_launcher})
set(CMAKE_CXX_COMPILER_LAUNCHER ${_qv_launcher})
