add_library(vl_msgbox STATIC ${CMAKE_CURRENT_LIST_DIR}/msgbox.cpp ${CMAKE_CURRENT_LIST_DIR}/msgbox.h)
target_link_libraries(vl_msgbox PUBLIC Qt6::Core Qt6::Widgets)
