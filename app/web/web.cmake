# The browser build, included by CMakeLists.txt under emcmake (scripts/web.sh). It makes
# fruitbox.html (the page), fruitbox.js, fruitbox.wasm and fruitbox.data (the assets, the Ogg
# sounds and the cut font, packed), and the physics side-by-side page's module.

# The sounds are synthesised by the host's compiler: the generator is a build tool, not a
# part of the page.
file(GLOB WEB_SYNTH_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tools/synth/*.cpp)
find_program(FRUITBOX_HOST_CXX NAMES c++ g++ clang++ REQUIRED NO_CMAKE_FIND_ROOT_PATH)
set(WEB_SOUND_DIR ${CMAKE_BINARY_DIR}/generated/sounds)
set(WEB_SYNTH ${CMAKE_BINARY_DIR}/host/fruitbox_synth)
add_custom_command(
  OUTPUT ${WEB_SOUND_DIR}/.stamp
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/host ${WEB_SOUND_DIR}
  COMMAND ${FRUITBOX_HOST_CXX} -std=c++20 -O2 ${WEB_SYNTH_SOURCES} -o ${WEB_SYNTH}
  COMMAND ${WEB_SYNTH} ${WEB_SOUND_DIR}
  COMMAND ${CMAKE_COMMAND} -DOGGENC=${FRUITBOX_OGGENC} -DDIR=${WEB_SOUND_DIR}
          -P ${CMAKE_CURRENT_SOURCE_DIR}/cmake/encode_sounds.cmake
  COMMAND ${CMAKE_COMMAND} -E touch ${WEB_SOUND_DIR}/.stamp
  DEPENDS ${WEB_SYNTH_SOURCES} ${CMAKE_CURRENT_SOURCE_DIR}/cmake/encode_sounds.cmake
  COMMENT "Synthesising sounds (host compiler)")
add_custom_target(fruitbox_sounds DEPENDS ${WEB_SOUND_DIR}/.stamp)

set(WEB_DIR ${CMAKE_CURRENT_SOURCE_DIR}/app/web)
file(GLOB_RECURSE WEB_ASSETS CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/assets/data/*
     ${CMAKE_CURRENT_SOURCE_DIR}/assets/sprites/* ${CMAKE_CURRENT_SOURCE_DIR}/assets/text/*)
add_executable(fruitbox ${WEB_DIR}/web_main.cpp ${WEB_DIR}/web_platform.cpp ${WEB_DIR}/web_board.cpp)
target_link_libraries(fruitbox PRIVATE fruitbox_app)
add_dependencies(fruitbox fruitbox_sounds fruitbox_cut_font)
set_target_properties(fruitbox PROPERTIES SUFFIX ".html" LINK_DEPENDS
  "${WEB_DIR}/shell.html;${WEB_DIR}/page.js;${WEB_DIR}/library_canvas.js;${WEB_DIR}/library_funcs.json;${WEB_SOUND_DIR}/.stamp;${CUT_FONT};${WEB_ASSETS}")
target_link_options(fruitbox PRIVATE
  "SHELL:--shell-file ${WEB_DIR}/shell.html"
  "SHELL:--pre-js ${WEB_DIR}/page.js"
  "SHELL:--js-library ${WEB_DIR}/library_canvas.js"
  # The page's download: the cut font instead of the whole collection, the Ogg sounds without
  # their WAV masters.
  "SHELL:--preload-file ${CMAKE_CURRENT_SOURCE_DIR}/assets/data@/assets/data"
  "SHELL:--preload-file ${CMAKE_CURRENT_SOURCE_DIR}/assets/sprites@/assets/sprites"
  "SHELL:--preload-file ${CMAKE_CURRENT_SOURCE_DIR}/assets/text@/assets/text"
  "SHELL:--preload-file ${CUT_FONT_DIR}@/assets/fonts"
  "SHELL:--preload-file ${WEB_SOUND_DIR}@/assets/sounds"
  "SHELL:--exclude-file *README.md"
  "SHELL:--exclude-file *.stamp"
  "SHELL:--exclude-file *.wav"
  "SHELL:--exclude-file *.chars.txt"
  -lidbfs.js
  # What SDL's audio and timers call in Emscripten's runtime (the port of SDL adds the same).
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${WEB_DIR}/library_funcs.json
  -sALLOW_MEMORY_GROWTH=1
  -sEXPORTED_FUNCTIONS=_main,_fruitbox_dump,_fruitbox_frames,_fruitbox_back,_fruitbox_focus_lost,_fruitbox_language,_fruitbox_board_answer,_malloc,_free
  -sMAX_WEBGL_VERSION=2
  -sMINIFY_HTML=0)  # Debian's emcc cannot run its HTML minifier

# The physics side by side (bench/web/): the game's physics alone, driven from the page.
add_executable(physics_pile ${CMAKE_CURRENT_SOURCE_DIR}/bench/web/physics_pile.cpp)
target_link_libraries(physics_pile PRIVATE fruitbox_engine_physics)
target_link_options(physics_pile PRIVATE -sALLOW_MEMORY_GROWTH=1 -sMODULARIZE=1
  -sEXPORT_NAME=PhysicsPile -sEXPORTED_RUNTIME_METHODS=cwrap
  -sEXPORTED_FUNCTIONS=_pile_reset,_pile_add_wall,_pile_add_circle,_pile_step,_pile_wake_all,_pile_awake_count,_pile_body_count)
# EM_ASM's JavaScript names its arguments $0, $1, ...
set_source_files_properties(${WEB_DIR}/web_platform.cpp ${WEB_DIR}/web_board.cpp PROPERTIES
  COMPILE_OPTIONS -Wno-dollar-in-identifier-extension)
