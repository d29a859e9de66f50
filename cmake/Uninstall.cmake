# Removes what an install put down: every file its manifest lists (cmake --install writes
# install_manifest.txt into the build folder), then the program's own folders (lib/plandor,
# share/plandor) where they are left empty, and lets the desktop forget the file types.
#   [DESTDIR=<folder>] cmake -DMANIFEST=build/install_manifest.txt -P cmake/Uninstall.cmake
# The manifest names the files in the prefix, also after a staged install: DESTDIR leads to them
# as it led the install.
#
# The manifest is read byte for byte, a line at a time, and each line is kept as one string: a
# CMake list would split a path at a ';' or a '[', and file(STRINGS) cuts a line at every byte that
# is not ASCII (a prefix such as '/opt/ü/usr' would then name '/usr/...'). Only a line that is a
# whole absolute path is removed. A file that is still there afterwards is named, and the uninstall
# fails.
if(NOT EXISTS "${MANIFEST}")
  message(FATAL_ERROR "Nothing to uninstall: ${MANIFEST} is missing (it is written by cmake --install).")
endif()
file(READ "${MANIFEST}" manifest)

# Calls <command>(<line>) for each line of the manifest, in order, without making a list of them.
macro(plandor_each_line command)
  set(rest "${manifest}")
  while(NOT rest STREQUAL "")
    string(FIND "${rest}" "\n" end)
    if(end EQUAL -1)
      set(line "${rest}")
      set(rest "")
    else()
      string(SUBSTRING "${rest}" 0 ${end} line)
      math(EXPR end "${end} + 1")
      string(SUBSTRING "${rest}" ${end} -1 rest)
    endif()
    if(NOT line STREQUAL "")
      cmake_language(CALL ${command} "${line}")
    endif()
  endwhile()
endmacro()

set(left_behind "")
set(refused "")
set(refresh_mime "")
set(refresh_desktop "")

function(plandor_remove_listed listed)
  if(NOT listed MATCHES "^/")
    set(refused "${refused}\n  ${listed}" PARENT_SCOPE)
    return()
  endif()
  set(file "$ENV{DESTDIR}${listed}")
  if(IS_DIRECTORY "${file}" AND NOT IS_SYMLINK "${file}")
    # The manifest lists files; a folder at such a name is not one of them.
    set(left_behind "${left_behind}\n  ${file} (a folder)" PARENT_SCOPE)
    return()
  endif()
  if(EXISTS "${file}" OR IS_SYMLINK "${file}")
    file(REMOVE "${file}")
    if(EXISTS "${file}" OR IS_SYMLINK "${file}")
      set(left_behind "${left_behind}\n  ${file}" PARENT_SCOPE)
      return()
    endif()
    message(STATUS "Removed ${file}")
  else()
    message(STATUS "Not there any more: ${file}")
  endif()
  get_filename_component(folder "${file}" DIRECTORY)
  if(file MATCHES "^(.*)/mime/packages/[^/]+$")
    set(refresh_mime "${CMAKE_MATCH_1}/mime" PARENT_SCOPE)
  elseif(file MATCHES "/applications/[^/]+\\.desktop$")
    set(refresh_desktop "${folder}" PARENT_SCOPE)
  endif()
endfunction()

# The program's own folders, from the file's folder upwards, while they are empty. rmdir removes
# only an empty folder, whatever its name holds (a glob would read '[', '*' or '?' in the prefix as
# patterns and could find a folder empty that holds a language pack).
function(plandor_remove_empty_folders listed)
  if(NOT listed MATCHES "^/")
    return()
  endif()
  get_filename_component(folder "$ENV{DESTDIR}${listed}" DIRECTORY)
  while(folder MATCHES "/(lib|share)/plandor(/.*)?$" AND IS_DIRECTORY "${folder}" AND NOT IS_SYMLINK "${folder}")
    execute_process(COMMAND rmdir -- "${folder}" RESULT_VARIABLE not_empty OUTPUT_QUIET ERROR_QUIET)
    if(NOT not_empty EQUAL 0)
      break()
    endif()
    get_filename_component(folder "${folder}" DIRECTORY)
  endwhile()
endfunction()

plandor_each_line(plandor_remove_listed)
plandor_each_line(plandor_remove_empty_folders)

# The caches of a staged tree are its package's business, as at the install.
if("$ENV{DESTDIR}" STREQUAL "")
  find_program(update_mime update-mime-database)
  find_program(update_desktop update-desktop-database)
  if(update_mime AND NOT refresh_mime STREQUAL "" AND IS_DIRECTORY "${refresh_mime}")
    execute_process(COMMAND "${update_mime}" "${refresh_mime}" OUTPUT_QUIET ERROR_QUIET)
  endif()
  if(update_desktop AND NOT refresh_desktop STREQUAL "" AND IS_DIRECTORY "${refresh_desktop}")
    execute_process(COMMAND "${update_desktop}" "${refresh_desktop}" OUTPUT_QUIET ERROR_QUIET)
  endif()
endif()

if(NOT refused STREQUAL "" OR NOT left_behind STREQUAL "")
  set(why "")
  if(NOT refused STREQUAL "")
    string(APPEND why "\nLines of ${MANIFEST} that are no absolute path, left alone:${refused}")
  endif()
  if(NOT left_behind STREQUAL "")
    string(APPEND why "\nInstalled files that could not be removed:${left_behind}")
  endif()
  message(FATAL_ERROR "The uninstall is not complete.${why}")
endif()
