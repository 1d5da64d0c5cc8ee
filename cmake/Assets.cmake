# Copies assets/ into the build and rasterises every SVG picture into a PNG beside it.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
file(GLOB_RECURSE RAILWALK_ASSET_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
set(RAILWALK_ASSET_OUTPUTS "")
foreach(src IN LISTS RAILWALK_ASSET_FILES)
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR}/assets ${src})
  get_filename_component(ext ${src} LAST_EXT)
  if(ext STREQUAL ".svg")
    string(REGEX REPLACE "\\.svg$" ".png" relpng ${rel})
    set(out ${RAILWALK_ASSET_DIR}/${relpng})
    add_custom_command(OUTPUT ${out}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${RAILWALK_ASSET_DIR}
      COMMAND ${RSVG_CONVERT} -o ${out} ${src}
      DEPENDS ${src} VERBATIM)
  else()
    set(out ${RAILWALK_ASSET_DIR}/${rel})
    add_custom_command(OUTPUT ${out}
      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${src} ${out}
      DEPENDS ${src} VERBATIM)
  endif()
  list(APPEND RAILWALK_ASSET_OUTPUTS ${out})
endforeach()
add_custom_target(railwalk_assets ALL DEPENDS ${RAILWALK_ASSET_OUTPUTS})
