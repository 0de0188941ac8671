# An end-to-end test of the built client: run under Xvfb, its screenshots kept in test-artifacts,
# built after the programs and art it starts.
function(vl_add_client_e2e_test name)
  cmake_parse_arguments(E "" "" "SOURCES;LIBS" ${ARGN})
  vl_add_test(${name} SOURCES ${E_SOURCES} LIBS ${E_LIBS} XVFB)
  target_compile_definitions(${name} PRIVATE VL_ARTIFACTS_DIR="${CMAKE_BINARY_DIR}/test-artifacts")
  add_dependencies(${name} Scribewell versalune-setup)
  if(TARGET vl_resources)
    add_dependencies(${name} vl_resources)
  endif()
endfunction()
