# The install's very first step: a prefix that CMake cannot install into, or that its list of
# installed files cannot name, is refused with the reason before anything is put down.
# - A ';' in the prefix: install_manifest.txt, the uninstall's list, is written with a line for each
#   ';'-separated piece, so no line would name an installed file.
# - A backslash in the prefix or in DESTDIR: CMake reads it as a folder separator in some of its
#   steps and not in others, and puts folders down at another path before it fails.
set(plandor_bad_prefix "")
if(CMAKE_INSTALL_PREFIX MATCHES ";")
  set(plandor_bad_prefix "its path holds a ';', which splits the list of installed files the uninstall reads")
elseif(CMAKE_INSTALL_PREFIX MATCHES "\\\\")
  set(plandor_bad_prefix "its path holds a backslash, which CMake reads as a folder separator")
endif()
if(NOT plandor_bad_prefix STREQUAL "")
  message(FATAL_ERROR "Plandor cannot be installed into the prefix '${CMAKE_INSTALL_PREFIX}': "
                      "${plandor_bad_prefix}; install into another prefix. Nothing was installed.")
endif()
if("$ENV{DESTDIR}" MATCHES "\\\\")
  message(FATAL_ERROR "Plandor cannot be installed below DESTDIR '$ENV{DESTDIR}': its path holds a backslash, "
                      "which CMake reads as a folder separator; stage into another folder. Nothing was installed.")
endif()
