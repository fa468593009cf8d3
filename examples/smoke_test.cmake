# Runs one example headless for a few frames and checks that it exits 0 and writes a PNG.
#   cmake -DEXAMPLE=<binary> -DSCREENSHOT=<file> -P smoke_test.cmake
get_filename_component(folder "${SCREENSHOT}" DIRECTORY)
file(MAKE_DIRECTORY "${folder}")
file(REMOVE "${SCREENSHOT}")
execute_process(COMMAND "${EXAMPLE}" --headless --frames 40 --screenshot "${SCREENSHOT}"
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${EXAMPLE} exited with ${status}")
endif()
if(NOT EXISTS "${SCREENSHOT}")
  message(FATAL_ERROR "${EXAMPLE} wrote no screenshot at ${SCREENSHOT}")
endif()
file(READ "${SCREENSHOT}" signature LIMIT 8 HEX)
if(NOT signature STREQUAL "89504e470d0a1a0a")
  message(FATAL_ERROR "${SCREENSHOT} is not a PNG")
endif()
