# The start-up window C_FrmLogin.
add_library(vl_shell_startup STATIC
  ${CMAKE_CURRENT_LIST_DIR}/startup_window.cpp ${CMAKE_CURRENT_LIST_DIR}/startup_window.h
  ${CMAKE_CURRENT_LIST_DIR}/book_names.h)
target_link_libraries(vl_shell_startup PUBLIC vl_common vl_shell_state vl_shell vl_forms vl_fonts vl_settings vl_data vl_text
                      Qt6::Widgets)
