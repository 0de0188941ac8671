# The typing window's own controls: persistent drawing surface, 32-bit scroll bar, measuring label.
add_library(vl_forms_typing STATIC
  ${CMAKE_CURRENT_LIST_DIR}/typing_controls.cpp ${CMAKE_CURRENT_LIST_DIR}/typing_controls.h)
target_link_libraries(vl_forms_typing PUBLIC vl_forms Qt6::Widgets)
