# Display settings, the progress row and login mark, and the dashboard's lists.
add_library(vl_shell_member STATIC
  ${CMAKE_CURRENT_LIST_DIR}/member_values.cpp ${CMAKE_CURRENT_LIST_DIR}/member_values.h
  ${CMAKE_CURRENT_LIST_DIR}/display_settings.cpp ${CMAKE_CURRENT_LIST_DIR}/display_settings.h
  ${CMAKE_CURRENT_LIST_DIR}/progress_mark.cpp ${CMAKE_CURRENT_LIST_DIR}/progress_mark.h
  ${CMAKE_CURRENT_LIST_DIR}/dashboard_model.cpp ${CMAKE_CURRENT_LIST_DIR}/dashboard_model.h)
target_link_libraries(vl_shell_member PUBLIC vl_shell_state vl_common vl_data vl_forms vl_typing_core Qt6::Core)
