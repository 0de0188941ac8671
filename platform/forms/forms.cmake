# Windows and controls in twips on Qt Widgets.
set(VL_FORMS_DIR ${CMAKE_CURRENT_LIST_DIR})
add_library(vl_forms STATIC
  ${VL_FORMS_DIR}/forms.h
  ${VL_FORMS_DIR}/screen.h ${VL_FORMS_DIR}/screen.cpp
  ${VL_FORMS_DIR}/control.h ${VL_FORMS_DIR}/control.cpp
  ${VL_FORMS_DIR}/controls.h ${VL_FORMS_DIR}/controls.cpp
  ${VL_FORMS_DIR}/form.h ${VL_FORMS_DIR}/form.cpp
  ${VL_FORMS_DIR}/accessible.h ${VL_FORMS_DIR}/accessible.cpp)
target_link_libraries(vl_forms PUBLIC vl_msgbox vl_fonts Qt6::Core Qt6::Gui Qt6::Widgets)
