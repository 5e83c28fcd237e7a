# Installs the build into a scratch folder and checks that the program, its manual page and the
# shell completions land where man, bash-completion and zsh look for them.
#   cmake -DBUILD=dir -DSCRATCH=dir -P InstallCase.cmake
file(REMOVE_RECURSE "${SCRATCH}")
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD}" --prefix "${SCRATCH}/usr"
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "install failed (${status}):\n${out}\n${err}")
endif()
foreach(path bin/vistrel libexec/vistrel/vistrel-metadata.so libexec/vistrel/vistrel-cli libexec/vistrel/vistrel-window share/man/man1/vistrel.1.gz share/bash-completion/completions/vistrel
             share/zsh/vendor-completions/_vistrel)
  if(NOT EXISTS "${SCRATCH}/usr/${path}")
    message(FATAL_ERROR "not installed: ${path}")
  endif()
endforeach()
# man renders the installed page and finds the options in it.
execute_process(COMMAND man -l "${SCRATCH}/usr/share/man/man1/vistrel.1.gz"
  RESULT_VARIABLE status OUTPUT_VARIABLE page ERROR_VARIABLE err)
if(NOT status EQUAL 0 OR NOT page MATCHES "vistrel grid.+--layout.+EXIT STATUS")
  message(FATAL_ERROR "man cannot show the installed page (${status}): ${err}\n${page}")
endif()
file(REMOVE_RECURSE "${SCRATCH}")
