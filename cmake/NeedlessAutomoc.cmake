# moc only where there is something to compile: every target with AUTOMOC on scans its sources
# and writes its compiler's predefined macros in each fresh build folder, a quarter to half a
# second apiece, and Qt's functions add many targets that inherit CMAKE_AUTOMOC without needing it.

include(${CMAKE_CURRENT_LIST_DIR}/ProjectTargets.cmake)

# vistrel_skip_needless_automoc(): turns AUTOMOC off, in this folder and every folder below it, for
# - the object libraries Qt makes for what it generates: the compiled resources (NAME_resources_N),
#   the compiled QML (NAME_qmlcache) and a plugin's import (NAMEplugin_init), whose sources declare
#   no Q_OBJECT;
# - every target whose sources all lie in the source tree and none of which declares a class or
#   namespace for moc.
# A target with a source the build writes keeps it: that source may need moc. Editing a source of a
# target whose moc was turned off runs cmake again. Call it once every target exists.
function(vistrel_skip_needless_automoc)
  vistrel_project_targets(targets)
  foreach(target IN LISTS targets)
    get_target_property(automoc ${target} AUTOMOC)
    if(NOT automoc)
      continue()
    endif()
    if(target MATCHES "_resources_[0-9]+$|_qmlcache$|plugin_init$")
      set_property(TARGET ${target} PROPERTY AUTOMOC OFF)
      continue()
    endif()
    get_target_property(sources ${target} SOURCES)
    get_target_property(source_dir ${target} SOURCE_DIR)
    set(needs_moc FALSE)
    set(scanned "")
    foreach(source IN LISTS sources)
      if(source MATCHES "^\\$<")
        set(needs_moc TRUE) # a generator expression: known only at build time
        break()
      endif()
      cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${source_dir} OUTPUT_VARIABLE path)
      # Judged by where it lies, not by whether it exists yet: a file the build writes exists
      # only from the second configure on, which would turn AUTOMOC off in a folder already
      # built and leave it on in a fresh one.
      cmake_path(IS_PREFIX PROJECT_BINARY_DIR ${path} NORMALIZE made_by_build)
      if(made_by_build OR NOT EXISTS ${path})
        set(needs_moc TRUE)
        break()
      endif()
      if(NOT path MATCHES "\\.(h|hpp|cpp|cc|cxx)$")
        continue()
      endif()
      list(APPEND scanned ${path})
      file(STRINGS ${path} declarations REGEX "Q_OBJECT|Q_GADGET|Q_NAMESPACE|Q_PLUGIN_METADATA" LIMIT_COUNT 1)
      if(declarations)
        set(needs_moc TRUE)
        break()
      endif()
    endforeach()
    if(NOT needs_moc)
      set_property(TARGET ${target} PROPERTY AUTOMOC OFF)
      list(APPEND judged ${scanned})
    endif()
  endforeach()
  # The choice holds only while those sources declare nothing for moc: an edit of one of them runs
  # cmake again at the next build, which chooses anew, so that a Q_OBJECT added later is moc'ed
  # rather than left to fail at link time.
  if(judged)
    list(REMOVE_DUPLICATES judged)
    set_property(DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${judged})
  endif()
endfunction()
