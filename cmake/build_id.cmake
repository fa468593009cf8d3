# Writes OUTPUT, a header defining FRUITBOX_BUILD as "VERSION+ID": ID is the first 12 hex
# digits of the SHA-256 of the listing `sha256sum` makes of every file that goes into the game
# (CMakeLists.txt and the folders below, paths relative to SOURCE_DIR, in byte order, hidden
# files and editor backups left out). The same tree gives the same id in every build of it,
# with or without a repository:
#   { echo CMakeLists.txt; find app assets cmake engine game tools/synth -type f \
#     ! -name '.*' ! -name '*~'; } | LC_ALL=C sort | xargs sha256sum | sha256sum | cut -c1-12
# Run at every build (cmake -DSOURCE_DIR=... -DVERSION=... -DOUTPUT=... -P build_id.cmake);
# OUTPUT is only rewritten when the id changes.
set(files CMakeLists.txt)
foreach(dir app assets cmake engine game tools/synth)
  file(GLOB_RECURSE found RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/${dir}/*")
  list(APPEND files ${found})
endforeach()
list(FILTER files EXCLUDE REGEX "(^|/)\\.[^/]*$")
list(FILTER files EXCLUDE REGEX "~$")
list(SORT files)
set(listing "")
foreach(file IN LISTS files)
  file(SHA256 "${SOURCE_DIR}/${file}" digest)
  string(APPEND listing "${digest}  ${file}\n")
endforeach()
string(SHA256 id "${listing}")
string(SUBSTRING "${id}" 0 12 id)
set(text "// Made by cmake/build_id.cmake at build time.\n#define FRUITBOX_BUILD \"${VERSION}+${id}\"\n")
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" old)
endif()
if(NOT old STREQUAL text)
  file(WRITE "${OUTPUT}" "${text}")
endif()
