# The typing window: line breaking, drawing, and a key to pixels against a bare Qt window.
add_executable(typing_bench ${CMAKE_CURRENT_LIST_DIR}/typing_bench.cpp)
target_link_libraries(typing_bench PRIVATE vl_typing vl_server benchmark::benchmark Qt6::Widgets Qt6::Sql)
set_target_properties(typing_bench PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
