# Each area of src/ is one static library built from every .cpp below its
# folder; adding a source file needs no edit here.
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
endfunction()

# One GoogleTest executable per test folder, from every .cpp in it.
function(vardelin_test_suite name)
  cmake_parse_arguments(T "" "DIR" "DEPS" ${ARGN})
  if(NOT T_DIR)
    set(T_DIR ${CMAKE_CURRENT_SOURCE_DIR}/${name})
  endif()
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${T_DIR}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(test_${name} ${srcs})
  target_link_libraries(test_${name} PRIVATE vd_test_support ${T_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  # One CTest entry per suite: starting a sanitised process per test case would
  # cost more than the tests themselves.
  add_test(NAME ${name} COMMAND test_${name} --gtest_brief=1)
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
endfunction()
