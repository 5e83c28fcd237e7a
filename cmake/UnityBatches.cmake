# Batches of sources: each target's C++ sources compiled VISTREL_UNITY_BATCH at a time, one file
# including them in turn. The sanitizer build spends most of its time on what every source of a
# target repeats (the Qt and GoogleTest templates instantiated and instrumented anew in each object),
# and a batch does that once. Turn off with -DVISTREL_UNITY=OFF, to rebuild one source alone while
# working on it or to check that every source compiles on its own.
#
# CMake's own unity build writes each batch as #include "/absolute/path/File.cpp": the batch's text,
# and with it ccache's key, would differ in every clone, and a second clone would compile everything
# again. These batches include their sources by paths relative to the batch, which are the same in
# every clone that builds in a folder at the same place in its tree (build/test, build/release).
option(VISTREL_UNITY "Compile each target's sources in batches" ON)
set(VISTREL_UNITY_BATCH 8 CACHE STRING "Sources per batch of a unity build")
include(${CMAKE_CURRENT_LIST_DIR}/ProjectTargets.cmake)

# vistrel_unity_batches(): batches the sources of every target in this folder and the folders
# below it, in the order the target lists them: the .cpp files of the source tree, and of what the
# build writes, a QML module's compiled QML files and type registrations (the other generated
# sources, moc's and rcc's, stay on their own). A target with a single such source is left as it
# is. The batched sources stay in the target, marked as headers, so that moc still reads them, the
# build still writes the generated ones first and an IDE still lists them. Call it once every
# target exists.
function(vistrel_unity_batches)
  if(NOT VISTREL_UNITY)
    return()
  endif()
  set(batch_dir ${PROJECT_BINARY_DIR}/unity)
  vistrel_project_targets(targets)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
      continue()
    endif()
    get_target_property(sources ${target} SOURCES)
    get_target_property(source_dir ${target} SOURCE_DIR)
    set(batchable "")
    foreach(source IN LISTS sources)
      if(source MATCHES "^\\$<" OR NOT source MATCHES "\\.cpp$")
        continue()
      endif()
      cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${source_dir} NORMALIZE OUTPUT_VARIABLE path)
      cmake_path(IS_PREFIX PROJECT_BINARY_DIR ${path} NORMALIZE made_by_build)
      cmake_path(IS_PREFIX PROJECT_SOURCE_DIR ${path} NORMALIZE in_tree)
      if(in_tree AND NOT made_by_build)
        list(APPEND batchable ${path})
      elseif(made_by_build AND path MATCHES "/\\.rcc/qmlcache/[^/]+_(qml|js|mjs)\\.cpp$|_qmltyperegistrations\\.cpp$")
        # What Qt generates for a QML module: each file's compiled code and the module's type
        # registrations, each in names of its own, all including the same Qt Qml headers.
        list(APPEND batchable ${path})
      endif()
    endforeach()
    list(LENGTH batchable count)
    if(count LESS 2)
      continue()
    endif()
    set(batches "")
    math(EXPR last "${count} - 1")
    foreach(first RANGE 0 ${last} ${VISTREL_UNITY_BATCH})
      list(SUBLIST batchable ${first} ${VISTREL_UNITY_BATCH} members)
      set(content "// Written by the build: ${target}'s sources, compiled as one.\n")
      foreach(member IN LISTS members)
        file(RELATIVE_PATH relative ${batch_dir} ${member})
        string(APPEND content "#include \"${relative}\"\n")
      endforeach()
      math(EXPR batch "${first} / ${VISTREL_UNITY_BATCH}")
      set(file ${batch_dir}/${target}_${batch}.cpp)
      # Written only when it changes, so that a new configure rebuilds nothing.
      file(CONFIGURE OUTPUT ${file} CONTENT "${content}" @ONLY)
      list(APPEND batches ${file})
      set_source_files_properties(${members} TARGET_DIRECTORY ${target} PROPERTIES HEADER_FILE_ONLY ON)
    endforeach()
    target_sources(${target} PRIVATE ${batches})
  endforeach()
endfunction()
