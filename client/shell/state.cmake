# Module1: the client's process-wide state, the connection procedures, the server time, the typed-text file.
add_library(vl_shell_state STATIC ${CMAKE_CURRENT_LIST_DIR}/client_state.cpp ${CMAKE_CURRENT_LIST_DIR}/client_state.h)
target_link_libraries(vl_shell_state PUBLIC vl_data vl_settings vl_text vl_msgbox Qt6::Core)
