# The plug-in libraries as the program loads them: their entries, factories
# and services, their languages and the packs found beside them.
pixavon_folder_tests(plugins PROGRAM plugins LIBS plugin_kit appcore service_bases base)
add_dependencies(plugins_tests pixavon_plugins)
foreach(library Paint Archive Pupilite Panorama Quillset)
  string(TOLOWER ${library} lower)
  string(TOUPPER ${library} upper)
  pixavon_wine_target_path(library_path plugin_${lower})
  target_compile_definitions(plugins_tests PRIVATE PIXAVON_TEST_PLUGIN_${upper}=L"${library_path}")
endforeach()

# Language packs of the paint library, made from the language tests' library
# source with string tables of their own (tests/plugins/packs/PaintPack.rc):
# German with the right stamp, Italian with an old one, and English, which
# the library has built in. The proof pack is German too, under a name that
# only the search-path test uses, and its planted twin has the same name and
# stamp but lies on the search path, never beside the library.
function(pixavon_plugin_pack target folder fileName tag language)
  cmake_parse_arguments(ARG "" "" "DEFINITIONS" ${ARGN})
  add_library(${target} MODULE ${CMAKE_CURRENT_SOURCE_DIR}/base/system/language/TestLanguageLibrary.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/plugins/packs/PaintPack.rc)
  target_include_directories(${target} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/base/system/language
    ${PROJECT_SOURCE_DIR}/plugins/Paint $<TARGET_PROPERTY:base,INTERFACE_INCLUDE_DIRECTORIES>)
  target_compile_definitions(${target} PRIVATE TEST_LIBRARY_TAG=${tag} TEST_LIBRARY_LANGUAGE=${language}
    PAINT_PACK_${tag} ${ARG_DEFINITIONS})
  set_target_properties(${target} PROPERTIES PREFIX "" OUTPUT_NAME ${fileName}
    LIBRARY_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/plugins/${folder})
  add_dependencies(plugins_tests ${target})
endfunction()
pixavon_plugin_pack(plugin_pack_german packs Paint.Deutsch PaintGerman 0x0407)
pixavon_plugin_pack(plugin_pack_old packs Paint.old PaintOld 0x0410
  DEFINITIONS TEST_LIBRARY_VERSION=0x09000000)
pixavon_plugin_pack(plugin_pack_english packs Paint.en PaintEnglish 0x0409)
pixavon_plugin_pack(plugin_pack_proof packs Paint.Proof PaintProof 0x0407)
pixavon_plugin_pack(plugin_pack_planted planted Paint.Proof PaintPlanted 0x0407)
pixavon_wine_path(plugin_packs ${CMAKE_CURRENT_BINARY_DIR}/plugins)
target_compile_definitions(plugins_tests PRIVATE PIXAVON_TEST_PLUGIN_PACKS=L"${plugin_packs}")

# Each library's export table, read with the cross toolchain's objdump: the
# one entry and nothing else.
set(plugin_library_files)
foreach(library paint archive pupilite panorama quillset)
  list(APPEND plugin_library_files $<TARGET_FILE:plugin_${library}>)
endforeach()
add_test(NAME plugins_exports
  COMMAND ${CMAKE_COMMAND} -DOBJDUMP=${CMAKE_OBJDUMP} "-DLIBRARIES=${plugin_library_files}"
          -P ${CMAKE_CURRENT_SOURCE_DIR}/plugins/CheckExports.cmake)
set_tests_properties(plugins_exports PROPERTIES LABELS plain)

# The archive library's model of archives and folders, and its locations,
# without the library loaded.
pixavon_folder_tests(plugins/Archive/model PROGRAM archive LIBS archive_model)
# The ZIP extractor's tests write their archives with minizip and zlib directly.
target_link_libraries(archive_tests PRIVATE pixavon_minizip)

# The archive library's parts above the model (space, workers, preview, tree
# pane, explorer pane, service), built from its static library with the
# archive context faked; windowed tests (*WindowTests.cpp) run under Xvfb.
foreach(folder space browse preview tree pane service)
  pixavon_folder_tests(plugins/Archive/${folder} PROGRAM archive LIBS archive_plugin)
endforeach()
foreach(program archive_tests archive_window_tests)
  if(TARGET ${program})
    target_sources(${program} PRIVATE ${CMAKE_CURRENT_LIST_DIR}/Archive/ArchiveTestModule.cpp
      ${PROJECT_SOURCE_DIR}/plugins/Archive/Archive.rc)
    target_link_libraries(${program} PRIVATE archive_plugin)
    target_include_directories(${program} PRIVATE ${CMAKE_BINARY_DIR}/plugins/Archive/pictures)
    add_dependencies(${program} plugin_archive)
  endif()
endforeach()

# The red-eye editor's and the panorama viewer's parts, built from their
# static libraries; like the archive programs, the test programs carry the
# library's resources and make themselves its module object. Windowed tests
# (*WindowTests.cpp) run under Xvfb.
foreach(folder redeye editor service)
  pixavon_folder_tests(plugins/Pupilite/${folder} PROGRAM pupilite LIBS pupilite_plugin)
endforeach()
foreach(folder view frame service)
  pixavon_folder_tests(plugins/Panorama/${folder} PROGRAM panorama LIBS panorama_plugin)
endforeach()
foreach(library Pupilite Panorama)
  string(TOLOWER ${library} lower)
  foreach(program ${lower}_tests ${lower}_window_tests)
    if(TARGET ${program})
      target_sources(${program} PRIVATE ${CMAKE_CURRENT_LIST_DIR}/${library}/${library}TestModule.cpp
        ${PROJECT_SOURCE_DIR}/plugins/${library}/${library}.rc)
      target_link_libraries(${program} PRIVATE ${lower}_plugin)
      target_include_directories(${program} PRIVATE ${CMAKE_BINARY_DIR}/plugins/${library}/pictures)
      add_dependencies(${program} plugin_${lower})
    endif()
  endforeach()
endforeach()

# The brush-set library's parts, without the library loaded.
foreach(folder format uri service workers storage explorer)
  pixavon_folder_tests(plugins/Quillset/${folder} PROGRAM quillset LIBS quillset_plugin)
endforeach()
foreach(program quillset_tests quillset_window_tests)
  if(TARGET ${program})
    target_sources(${program} PRIVATE ${CMAKE_CURRENT_LIST_DIR}/Quillset/QuillsetTestModule.cpp
      ${PROJECT_SOURCE_DIR}/plugins/Quillset/Quillset.rc)
    target_include_directories(${program} PRIVATE ${CMAKE_BINARY_DIR}/plugins/Quillset/pictures)
    add_dependencies(${program} plugin_quillset)
  endif()
endforeach()

# The paint editor's parts, without the library loaded.
foreach(folder surface layers document selection commands undo editor components canvas renderers graphics paper view
    tools brushes pickers lists options navigation freehand fill shapes selectiontools colorpicker transform text
    toolbox utilities panes dialogs frame service)
  pixavon_folder_tests(plugins/Paint/${folder} PROGRAM paint LIBS paint_plugin)
endforeach()
# Cut, copy and paste go through the real clipboard.
pixavon_test_lock(paint_window_tests LOCKS clipboard)
# The resource script includes the pictures and string fragments the paint
# library's build draws and keeps; it is compiled again when they change.
get_property(paint_resource_depends GLOBAL PROPERTY PAINT_RESOURCE_DEPENDS)
set_property(SOURCE ${PROJECT_SOURCE_DIR}/plugins/Paint/Paint.rc APPEND PROPERTY OBJECT_DEPENDS
  ${paint_resource_depends})
foreach(program paint_tests paint_window_tests)
  if(TARGET ${program})
    target_sources(${program} PRIVATE ${CMAKE_CURRENT_LIST_DIR}/Paint/PaintTestModule.cpp
      ${PROJECT_SOURCE_DIR}/plugins/Paint/Paint.rc)
    target_include_directories(${program} PRIVATE ${CMAKE_BINARY_DIR}/plugins/Paint/pictures)
    add_dependencies(${program} plugin_paint)
  endif()
endforeach()
