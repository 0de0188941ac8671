# How the client fits a Linux desktop: its menu entry, Qt's own texts in Korean, a writable program folder.
add_library(vl_shell_desktop STATIC
  ${CMAKE_CURRENT_LIST_DIR}/desktop_setup.cpp ${CMAKE_CURRENT_LIST_DIR}/desktop_setup.h
  ${CMAKE_CURRENT_LIST_DIR}/control_names.cpp)
target_link_libraries(vl_shell_desktop PUBLIC vl_forms vl_settings Qt6::Widgets)
