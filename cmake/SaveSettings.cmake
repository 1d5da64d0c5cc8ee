# The save password and salt: UTF-8 text of exactly 26 and 22 characters, in every build type.
# The top-level CMakeLists.txt includes this file; run in script mode
# (cmake -DRAILWALK_SAVE_PASSWORD=... -DRAILWALK_SAVE_SALT=... -P SaveSettings.cmake) it checks a pair alone.
# Messages give lengths only, never the values.

set(RAILWALK_SAVE_PASSWORD_LENGTH 26)
set(RAILWALK_SAVE_SALT_LENGTH 22)

# Characters of UTF-8 text: its bytes less the continuation bytes (10xxxxxx).
function(railwalk_utf8_length text out)
  string(HEX "${text}" hex)
  string(REGEX MATCHALL ".." bytes "${hex}")
  set(count 0)
  foreach(byte IN LISTS bytes)
    if(NOT byte MATCHES "^[89ab]")
      math(EXPR count "${count} + 1")
    endif()
  endforeach()
  set(${out} ${count} PARENT_SCOPE)
endfunction()

function(railwalk_check_save_setting name expected)
  railwalk_utf8_length("${${name}}" length)
  if(NOT length EQUAL expected)
    message(FATAL_ERROR "${name} must be UTF-8 text of exactly ${expected} characters; the one given has "
                        "${length}. Pass -D${name}=... (the development presets set one).")
  endif()
endfunction()

function(railwalk_check_save_settings)
  railwalk_check_save_setting(RAILWALK_SAVE_PASSWORD ${RAILWALK_SAVE_PASSWORD_LENGTH})
  railwalk_check_save_setting(RAILWALK_SAVE_SALT ${RAILWALK_SAVE_SALT_LENGTH})
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  railwalk_check_save_settings()
endif()
