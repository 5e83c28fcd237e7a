# The static libraries that hold a QML module. Their QML is compiled to C++ through a wrapper of
# qmlcachegen that writes the same file on every run (cmake/stable-qmlcachegen.sh.in), so a second
# clone of the project finds the compiled QML in the compiler cache.
get_target_property(qmlcachegen Qt6::qmlcachegen LOCATION)
configure_file(${CMAKE_CURRENT_LIST_DIR}/stable-qmlcachegen.sh.in ${PROJECT_BINARY_DIR}/stable-qmlcachegen
  @ONLY FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
unset(qmlcachegen)

# vistrel_add_qml_library(TARGET): the static library TARGET, ready for qt_add_qml_module.
function(vistrel_add_qml_library target)
  qt_add_library(${target} STATIC)
  set_target_properties(${target} PROPERTIES QT_QMLCACHEGEN_EXECUTABLE ${PROJECT_BINARY_DIR}/stable-qmlcachegen)
endfunction()
