# First install step (CMakeLists.txt sets the plandor_* variables before it): the desktop entry and
# the MIME package of the installed program, made into the build folder before anything is put
# down; InstallFileTypes.cmake installs them with the program. The entry names the program in the
# prefix this install uses, --prefix included, which is known only now; DESTDIR (a package's
# staging folder) is not part of that name. A prefix the entry cannot name (a line break in it, a
# name that is not UTF-8) fails the install here, with the reason, and leaves the prefix untouched.
# The tool writes both files anew (a failing install leaves what an earlier one made).
get_filename_component(plandor_prefix "${CMAKE_INSTALL_PREFIX}" ABSOLUTE)
execute_process(COMMAND "${plandor_file_types_tool}" "${plandor_prefix}/${plandor_installed_program}"
                        "${plandor_file_types_folder}"
                RESULT_VARIABLE plandor_result ERROR_VARIABLE plandor_reason)
if(NOT plandor_result EQUAL 0)
  message(FATAL_ERROR "The desktop entry of the installed program could not be made (${plandor_result}): "
                      "${plandor_reason}")
endif()
