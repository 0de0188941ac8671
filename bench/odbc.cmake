# The SQL Server path: round trips, logins and time per member step against the TDS test server.
add_executable(odbc_bench ${CMAKE_CURRENT_LIST_DIR}/odbc_bench.cpp)
target_link_libraries(odbc_bench PRIVATE vl_shell_mainwin vl_shell_startup vl_typing vl_server vl_settings vl_protect
                      vl_sound vl_browser benchmark::benchmark Qt6::Widgets Qt6::Network)
set_target_properties(odbc_bench PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
