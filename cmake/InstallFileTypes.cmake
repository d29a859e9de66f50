# Install step (app/CMakeLists.txt sets the plandor_* variables before it): the desktop entry and
# the MIME package of the installed program. The entry names the program in the prefix this install
# uses, --prefix included, which is known only now; DESTDIR (a package's staging folder) is not part
# of that name, and file(INSTALL) adds it to where the files go.
get_filename_component(plandor_prefix "${CMAKE_INSTALL_PREFIX}" ABSOLUTE)
file(REMOVE_RECURSE "${plandor_file_types_folder}")
execute_process(COMMAND "${plandor_file_types_tool}" "${plandor_prefix}/${plandor_installed_program}"
                        "${plandor_file_types_folder}"
                RESULT_VARIABLE plandor_result)
if(NOT plandor_result EQUAL 0)
  message(FATAL_ERROR "The desktop entry of the installed program could not be made (${plandor_result}).")
endif()
file(INSTALL DESTINATION "${plandor_prefix}/share" TYPE DIRECTORY FILES "${plandor_file_types_folder}/")

# Straight into a prefix (not staged for a package, whose own triggers do it), the desktop learns the
# new type and entry at once. Best effort: a desktop without these tools reads the files directly.
if("$ENV{DESTDIR}" STREQUAL "")
  find_program(plandor_update_mime update-mime-database)
  find_program(plandor_update_desktop update-desktop-database)
  if(plandor_update_mime)
    execute_process(COMMAND "${plandor_update_mime}" "${plandor_prefix}/share/mime" OUTPUT_QUIET ERROR_QUIET)
  endif()
  if(plandor_update_desktop)
    execute_process(COMMAND "${plandor_update_desktop}" "${plandor_prefix}/share/applications"
                    OUTPUT_QUIET ERROR_QUIET)
  endif()
endif()
