# Each area of src/ is one static library built from every .cpp below its
# folder; adding a source file needs no edit here (re-run CMake).
#
# Areas are compiled as unity builds in small batches: a clean build reads each
# common header a few times instead of once per file, while a change to one
# file still rebuilds only its batch. A file that cannot share a batch (two
# files defining the same internal name) is listed in VARDELIN_UNITY_SKIP;
# better, give file-local helpers distinctive names. Off by default so that
# one engineer's build directory rebuilds single files; ./test.sh and CI turn
# it on.
set(VARDELIN_UNITY_BATCH 12 CACHE STRING "Source files per unity batch")
set(VARDELIN_TEST_UNITY_BATCH 8 CACHE STRING "Test files per unity batch")
option(VARDELIN_UNITY "Compile the areas as unity batches with precompiled headers" OFF)

# Standard headers almost every file includes, compiled once for all the
# areas (the platform area, whose flags differ, has its own).
set(VARDELIN_PCH_STD <algorithm> <array> <cstdint> <cstring> <functional> <map> <memory> <string> <vector>)

function(vardelin_unity target)
  if(VARDELIN_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${VARDELIN_UNITY_BATCH})
  endif()
endfunction()

function(vardelin_area name)
  cmake_parse_arguments(A "" "DIR" "DEPS" ${ARGN})
  if(NOT A_DIR)
    set(A_DIR ${CMAKE_CURRENT_SOURCE_DIR}/${name})
  endif()
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${A_DIR}/*.cpp)
  if(NOT srcs)
    set(srcs ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(vd_${name} STATIC ${srcs})
  target_include_directories(vd_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(vd_${name} PUBLIC ${A_DEPS})
  vardelin_unity(vd_${name})
  if(VARDELIN_UNITY)
    if(name STREQUAL "platform")
      target_precompile_headers(vd_${name} PRIVATE ${VARDELIN_PCH_STD})
      # The header every other area reuses: same flags and usage
      # requirements as an area (SDL defines _REENTRANT), or it is not used.
      add_library(vd_area_pch STATIC ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
      target_link_libraries(vd_area_pch PRIVATE vd_platform)
      target_precompile_headers(vd_area_pch PRIVATE ${VARDELIN_PCH_STD})
    else()
      target_precompile_headers(vd_${name} REUSE_FROM vd_area_pch)
    endif()
  endif()
  foreach(skip ${VARDELIN_UNITY_SKIP})
    set_source_files_properties(${PROJECT_SOURCE_DIR}/${skip} TARGET_DIRECTORY vd_${name} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  endforeach()
endfunction()
