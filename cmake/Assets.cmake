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

# Stage scenes: each assets/Stages/<Name>.stage becomes Scenes/<Name>.json in the build's
# assets, written by the stage build tool (tools/). They have a target of their own because
# the tool links the game, which itself waits for railwalk_assets.
function(railwalk_add_stage_scenes tool)
  file(GLOB layouts CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/Stages/*.stage)
  file(GLOB_RECURSE templates CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/Prefabs/*.json)
  set(master ${CMAKE_SOURCE_DIR}/assets/MasterData/MasterStage.json)
  set(outputs "")
  foreach(layout IN LISTS layouts)
    get_filename_component(name ${layout} NAME_WE)
    set(out ${RAILWALK_ASSET_DIR}/Scenes/${name}.json)
    add_custom_command(OUTPUT ${out}
      COMMAND ${tool} --assets ${CMAKE_SOURCE_DIR}/assets --master ${master} ${layout} ${out}
      DEPENDS ${tool} ${layout} ${templates} ${master}
      COMMENT "Building the stage scene ${name}" VERBATIM)
    list(APPEND outputs ${out})
  endforeach()
  add_custom_target(railwalk_stage_scenes ALL DEPENDS ${outputs})
endfunction()
