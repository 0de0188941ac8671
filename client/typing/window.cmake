# The typing window C_MainTaza, its files split by concern.
add_library(vl_typing STATIC
  ${CMAKE_CURRENT_LIST_DIR}/typing_window.h
  ${CMAKE_CURRENT_LIST_DIR}/typing_window_internal.h
  ${CMAKE_CURRENT_LIST_DIR}/typing_window.cpp
  ${CMAKE_CURRENT_LIST_DIR}/typing_window_load.cpp
  ${CMAKE_CURRENT_LIST_DIR}/typing_window_sheet.cpp
  ${CMAKE_CURRENT_LIST_DIR}/typing_window_check.cpp
  ${CMAKE_CURRENT_LIST_DIR}/typing_window_progress.cpp
  ${CMAKE_CURRENT_LIST_DIR}/typing_window_options.cpp
  ${CMAKE_CURRENT_LIST_DIR}/typing_window_wheel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/typing_glue.cpp)
target_link_libraries(vl_typing PUBLIC vl_typing_core vl_typing_dic vl_typing_viewer vl_forms_typing vl_forms vl_shell_state vl_shell_member
                      vl_shell_mainwin vl_ime vl_sound vl_fonts vl_settings vl_text vl_data Qt6::Widgets)
