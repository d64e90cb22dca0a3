# The kit's settings store and document base, without a plug-in library: the
# test program names its own settings section.
pixavon_folder_tests(plugins/Kit PROGRAM plugin_kit LIBS plugin_kit)
target_sources(plugin_kit_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/Kit/KitSettingsSection.cpp)
