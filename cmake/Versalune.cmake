# vl_add_test(<name> SOURCES <files...> LIBS <targets...> [LABELS <labels...>] [XVFB])
# Builds one GoogleTest program and registers its tests with ctest (offscreen Qt by default).
# A program whose cases passed except some that skipped (gtest's closing list of "[  SKIPPED ]" with
# no "[  FAILED  ]" after it) is reported by ctest as skipped, not as passed.
set(VL_GTEST_SKIPPED "\\[  SKIPPED \\] [0-9]+ tests?, listed below:\n(\\[  SKIPPED \\] [^\n]*\n|[^[\n][^\n]*\n|\n)*[^[]*$")

function(vl_add_test name)
  cmake_parse_arguments(T "XVFB" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  set(env "QT_QPA_PLATFORM=offscreen" "VL_TEST_TMP=${CMAKE_BINARY_DIR}/test-tmp")
  if(T_XVFB)
    set(env "VL_TEST_TMP=${CMAKE_BINARY_DIR}/test-tmp")
    add_test(NAME ${name} COMMAND ${CMAKE_SOURCE_DIR}/scripts/with-xvfb.sh $<TARGET_FILE:${name}>)
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}" LABELS "e2e;${T_LABELS}" TIMEOUT 600
                         RESOURCE_LOCK xvfb SKIP_REGULAR_EXPRESSION "${VL_GTEST_SKIPPED}")
  else()
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}" LABELS "${T_LABELS}" TIMEOUT 600
                         SKIP_REGULAR_EXPRESSION "${VL_GTEST_SKIPPED}")
  endif()
endfunction()

# Marks an executable as one of the program folder's programs.
function(vl_program_target name)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${VL_PROGRAM_DIR})
endfunction()
