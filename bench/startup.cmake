# Start-up of the client against a bare Qt Widgets window.
pkg_check_modules(VL_XWATCH IMPORTED_TARGET x11 xdamage)
find_package(Threads REQUIRED)
add_executable(startup_probe ${CMAKE_CURRENT_LIST_DIR}/startup_probe.cpp)
target_link_libraries(startup_probe PRIVATE vl_shell_startup vl_browser vl_settings Qt6::Widgets)
if(TARGET vl_shell_mainwin AND VL_XWATCH_FOUND)
  target_sources(startup_probe PRIVATE ${CMAKE_CURRENT_LIST_DIR}/x_watch.cpp)
  target_link_libraries(startup_probe PRIVATE vl_shell_mainwin PkgConfig::VL_XWATCH Threads::Threads)
  target_compile_definitions(startup_probe PRIVATE VL_HAVE_MAINWIN=1)
endif()
# It takes the program folder (settings, servers, art, font) of the build as its own.
set_target_properties(startup_probe PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)

add_executable(startup_bare ${CMAKE_CURRENT_LIST_DIR}/startup_bare.cpp)
target_link_libraries(startup_bare PRIVATE Qt6::Widgets)
set_target_properties(startup_bare PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)

add_executable(startup_bench ${CMAKE_CURRENT_LIST_DIR}/startup_bench.cpp)
target_link_libraries(startup_bench PRIVATE benchmark::benchmark vl_webhost Qt6::Core)
target_compile_definitions(startup_bench PRIVATE VL_PROBE="$<TARGET_FILE:startup_probe>"
                                                   VL_BARE="$<TARGET_FILE:startup_bare>")
set_target_properties(startup_bench PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
add_dependencies(startup_bench startup_probe startup_bare Scribewell)
