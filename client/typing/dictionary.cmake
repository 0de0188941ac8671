# The Bible dictionary window C_FrmDic.
add_library(vl_typing_dic STATIC
  ${CMAKE_CURRENT_LIST_DIR}/dictionary_window.cpp ${CMAKE_CURRENT_LIST_DIR}/dictionary_window.h
  ${CMAKE_CURRENT_LIST_DIR}/side_window.h)
target_link_libraries(vl_typing_dic PUBLIC vl_shell_state vl_shell_startup vl_forms vl_data Qt6::Widgets)
