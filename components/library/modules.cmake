# The library's modules: shared objects opened on first use (library/modules.h), built into one
# folder beside libtermix.so and installed beside it.
set(TERMIX_MODULE_DIR ${PROJECT_BINARY_DIR}/components/library)

# The loader, linked into every component that opens a module.
add_library(termix_modules STATIC ${CMAKE_CURRENT_LIST_DIR}/modules.cpp)
target_include_directories(termix_modules PUBLIC ${CMAKE_CURRENT_LIST_DIR}/..)
target_compile_definitions(termix_modules PRIVATE TERMIX_MODULE_BUILD_DIR="${TERMIX_MODULE_DIR}")
target_link_libraries(termix_modules PRIVATE ${CMAKE_DL_LIBS})

# termix_add_module(TARGET NAME SOURCES...): lib<NAME>.so, exporting only its entry function.
function(termix_add_module target name)
  add_library(${target} MODULE ${ARGN})
  set_target_properties(${target} PROPERTIES OUTPUT_NAME ${name} PREFIX lib LIBRARY_OUTPUT_DIRECTORY ${TERMIX_MODULE_DIR}
                        CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  # With the fuzzers clang leaves the sanitizer runtime to the program that loads the module.
  if(NOT TERMIX_FUZZ)
    target_link_options(${target} PRIVATE "-Wl,--no-undefined")
  endif()
  # The static libraries a module is built from stay private to it, like its own code.
  target_link_options(${target} PRIVATE "-Wl,--exclude-libs,ALL")
  install(TARGETS ${target} LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/termix)
endfunction()
