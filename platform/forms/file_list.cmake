# The file list control: the files of a folder that match a name pattern.
add_library(vl_forms_filelist STATIC
  ${CMAKE_CURRENT_LIST_DIR}/file_list.cpp ${CMAKE_CURRENT_LIST_DIR}/file_list.h)
target_link_libraries(vl_forms_filelist PUBLIC vl_forms Qt6::Core Qt6::Widgets)
