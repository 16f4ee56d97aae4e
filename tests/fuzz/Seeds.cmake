# Lays out the seed corpus of each fuzz target under OUT/<target>: chosen files of CONTENT as they
# are now, and the committed seeds of COMMITTED/<target>. Run at every build (cmake -P), so the
# seeds follow the content; a target's corpus folder is laid anew each time.

function(reset_corpus target)
  file(REMOVE_RECURSE ${OUT}/${target})
  file(MAKE_DIRECTORY ${OUT}/${target})
  if(IS_DIRECTORY ${COMMITTED}/${target})
    file(GLOB committed ${COMMITTED}/${target}/*)
    file(COPY ${committed} DESTINATION ${OUT}/${target})
  endif()
endfunction()

# Content files by pattern, named by their path under content/ ("prefabs-enemies-Grunt.json").
function(seed_content_files target)
  foreach(pattern ${ARGN})
    file(GLOB_RECURSE files RELATIVE ${CONTENT} ${CONTENT}/${pattern})
    foreach(file ${files})
      string(REPLACE "/" "-" name ${file})
      file(COPY_FILE ${CONTENT}/${file} ${OUT}/${target}/${name})
    endforeach()
  endforeach()
endfunction()

# Every text that a UI element shows, one a file: the "text" of scene and prefab components and
# the translations of the localization table.
function(seed_ui_texts target)
  file(GLOB_RECURSE files ${CONTENT}/scenes/*.json ${CONTENT}/prefabs/*.json ${CONTENT}/Localization.json)
  foreach(file ${files})
    file(READ ${file} json)
    string(REGEX MATCHALL "\"(text|EN|CN)\": *\"([^\"\\\\]|\\\\.)*\"" members "${json}")
    foreach(member ${members})
      string(REGEX REPLACE "^\"[A-Za-z]+\": *" "" literal "${member}")
      string(JSON text ERROR_VARIABLE error GET "[${literal}]" 0)
      if(NOT error AND NOT text STREQUAL "")
        string(MD5 name "${text}")
        file(WRITE ${OUT}/${target}/${name}.txt "${text}")
      endif()
    endforeach()
  endforeach()
endfunction()

foreach(target scene prefab asset json_text json_records prefs rich_text date_text remote_config ad_settings analytics city_document)
  reset_corpus(${target})
endforeach()

seed_content_files(scene "scenes/*.json")
seed_content_files(prefab "prefabs/*.json")
seed_content_files(asset "data/*.json" "audio/*.json" "materials/*.json" "ads-settings/*.json")
seed_content_files(json_text "build.json" "Localization.json" "remote-config.json" "ads.json" "data/LevelsConfig.json"
                   "animators/Grunt.json" "scenes/Level01_Training.json")
seed_content_files(remote_config "remote-config.json" "remote-config.example.json")
seed_content_files(ad_settings "ads.json")
seed_ui_texts(rich_text)
