# Encodes every WAV of DIR into an Ogg Vorbis file beside it (NAME.wav -> NAME.ogg), the files
# the game reads on every platform. A fixed stream serial keeps the bytes the same each build.
#   cmake -DOGGENC=/usr/bin/oggenc -DDIR=folder -P encode_sounds.cmake
file(GLOB masters "${DIR}/*.wav")
foreach(wav ${masters})
  get_filename_component(name ${wav} NAME_WE)
  execute_process(COMMAND ${OGGENC} --quiet --quality 6 --serial 1 --output ${DIR}/${name}.ogg ${wav}
                  RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "oggenc could not encode ${wav}")
  endif()
endforeach()
