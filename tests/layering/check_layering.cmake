# The layers below the library proper include nothing above them: types/base/ includes only
# types/base/, and types/platform/ only types/base/ and itself; both may name the export macro.
# Variables: SOURCE_DIR.
function(check_layer folder allowed)
  file(GLOB_RECURSE files ${SOURCE_DIR}/types/${folder}/*.h ${SOURCE_DIR}/types/${folder}/*.cpp)
  foreach(file IN LISTS files)
    file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"types/")
    foreach(line IN LISTS includes)
      if(NOT line MATCHES "\"types/(${allowed})/" AND NOT line MATCHES "\"types/export\\.h\"")
        file(RELATIVE_PATH name ${SOURCE_DIR} ${file})
        message(SEND_ERROR "${name} reaches above its layer: ${line}")
      endif()
    endforeach()
  endforeach()
endfunction()

check_layer(base "base")
check_layer(platform "base|platform")
