# The main window C_FrmMain: frame and panels, login and member file, dashboard, web links.
set(VL_MAINWIN_DIR ${CMAKE_CURRENT_LIST_DIR})
add_library(vl_shell_mainwin STATIC
  ${VL_MAINWIN_DIR}/main_window.h
  ${VL_MAINWIN_DIR}/main_window.cpp
  ${VL_MAINWIN_DIR}/main_window_layout.cpp
  ${VL_MAINWIN_DIR}/main_window_login.cpp
  ${VL_MAINWIN_DIR}/main_window_dashboard.cpp
  ${VL_MAINWIN_DIR}/main_window_links.cpp
  ${VL_MAINWIN_DIR}/main_window_art.h ${VL_MAINWIN_DIR}/main_window_art.cpp
  ${VL_MAINWIN_DIR}/main_window_model.h ${VL_MAINWIN_DIR}/main_window_model.cpp)
target_link_libraries(vl_shell_mainwin PUBLIC
  vl_common vl_shell_member vl_shell_state vl_shell_helpers vl_forms vl_browser vl_shell vl_protect vl_sound vl_settings
  vl_text vl_data Qt6::Widgets)
