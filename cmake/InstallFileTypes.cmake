# Install step (after MakeFileTypes.cmake made the files): the desktop entry and the MIME package of
# the installed program go into the prefix's data folder; file(INSTALL) adds DESTDIR.
get_filename_component(plandor_prefix "${CMAKE_INSTALL_PREFIX}" ABSOLUTE)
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
