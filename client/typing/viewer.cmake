# The typed-text viewer C_FrmTxt and the print module.
add_library(vl_typing_viewer STATIC
  ${CMAKE_CURRENT_LIST_DIR}/typed_text_viewer.cpp ${CMAKE_CURRENT_LIST_DIR}/typed_text_viewer.h
  ${CMAKE_CURRENT_LIST_DIR}/print_module.cpp ${CMAKE_CURRENT_LIST_DIR}/print_module.h
  ${CMAKE_CURRENT_LIST_DIR}/side_window.h)
target_link_libraries(vl_typing_viewer PUBLIC vl_shell_state vl_shell_startup vl_shell_helpers vl_forms
                      vl_forms_filelist vl_print vl_settings vl_text Qt6::Widgets)
