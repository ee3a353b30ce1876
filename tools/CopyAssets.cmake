# Copies the checked-in assets over the generated ones, so a dropped-in file
# replaces the generated file of the same relative name. Sounds are found by name
# whatever their extension, so a dropped Foo.wav also takes out a generated
# Foo.ogg (and the other way round): two files of one name would both load.
# Run with -DSOURCE=<checked-in assets> -DTARGET=<the build's assets folder>.
if(NOT IS_DIRECTORY "${SOURCE}")
  return()
endif()
# Not file(COPY): it skips a file whose time stamp matches, however it differs.
execute_process(COMMAND "${CMAKE_COMMAND}" -E copy_directory "${SOURCE}" "${TARGET}" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cannot copy ${SOURCE} to ${TARGET}")
endif()
file(GLOB_RECURSE dropped RELATIVE "${SOURCE}" "${SOURCE}/*.wav" "${SOURCE}/*.ogg")
foreach(sound IN LISTS dropped)
  string(REGEX REPLACE "\\.(wav|ogg)$" "" stem "${sound}")
  foreach(ext IN ITEMS .wav .ogg)
    if(NOT "${stem}${ext}" STREQUAL "${sound}" AND EXISTS "${TARGET}/${stem}${ext}"
       AND NOT EXISTS "${SOURCE}/${stem}${ext}")
      file(REMOVE "${TARGET}/${stem}${ext}")
      message(STATUS "${sound} replaces the generated ${stem}${ext}")
    endif()
  endforeach()
endforeach()
