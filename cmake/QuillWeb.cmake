# The browser build (configured with emcmake; see tools/web/build.sh). The libraries come from
# QUILL_WEB_SYSROOT, built from Debian's sources by tools/web/build-deps.sh; the header-only ones
# from the host's Debian packages, copied into the build so em++ never reads the host's C headers.
include(cmake/QuillModule.cmake)
set(QUILL_WEB_SYSROOT "" CACHE PATH "include/ and lib/ of the libraries built for the web")
if(NOT EXISTS ${QUILL_WEB_SYSROOT}/lib/libSDL2.a)
    message(FATAL_ERROR "QUILL_WEB_SYSROOT has no libSDL2.a: run tools/web/build-deps.sh")
endif()

set(web_headers ${CMAKE_BINARY_DIR}/host-headers)
foreach(dir fmt spdlog nlohmann CLI)
    file(COPY /usr/include/${dir} DESTINATION ${web_headers})
endforeach()

# Exceptions are caught (the control protocol answers a malformed line with an error), with the
# browser's own wasm exceptions: no call that may throw goes out to JavaScript and back, so the
# code is smaller and starts faster than with the runtime's JavaScript-based ones.
# Wasm SIMD lets the compiler vectorise the sound synthesis and pixel loops (every current browser
# has it).
add_compile_options(-fwasm-exceptions -msimd128 -Wno-deprecated-experimental-coroutine)
add_link_options(-fwasm-exceptions)

function(quill_web_library NAME)
    cmake_parse_arguments(ARG "" "" "INCLUDES;LIBS;DEFINES" ${ARGN})
    add_library(${NAME} INTERFACE IMPORTED)
    set_property(TARGET ${NAME} PROPERTY INTERFACE_INCLUDE_DIRECTORIES ${ARG_INCLUDES})
    set_property(TARGET ${NAME} PROPERTY INTERFACE_LINK_LIBRARIES ${ARG_LIBS})
    set_property(TARGET ${NAME} PROPERTY INTERFACE_COMPILE_DEFINITIONS ${ARG_DEFINES})
endfunction()

# em++ puts an old SDL header folder on its own path; SDL2's folder comes first.
set(lib ${QUILL_WEB_SYSROOT}/lib)
quill_web_library(PkgConfig::SDL2
    INCLUDES ${QUILL_WEB_SYSROOT}/include/SDL2 ${QUILL_WEB_SYSROOT}/include
    LIBS ${lib}/libSDL2_ttf.a ${lib}/libSDL2_image.a ${lib}/libSDL2.a
    ${lib}/libfreetype.a)
quill_web_library(SQLite::SQLite3
    INCLUDES ${QUILL_WEB_SYSROOT}/include
    LIBS ${QUILL_WEB_SYSROOT}/lib/libsqlite3.a)
# Fonts are files packed with the game and read with FreeType; art is baked on the host.
quill_web_library(PkgConfig::FONTCONFIG
    INCLUDES ${QUILL_WEB_SYSROOT}/include/freetype2
    LIBS ${QUILL_WEB_SYSROOT}/lib/libfreetype.a)
# PNG files are read by SDL_image's decoder (src/engine/backend/web), not libpng.
quill_web_library(PkgConfig::PNG LIBS PkgConfig::SDL2)
quill_web_library(fmt::fmt INCLUDES ${web_headers}
    DEFINES FMT_HEADER_ONLY)
quill_web_library(spdlog::spdlog INCLUDES ${web_headers}
    LIBS fmt::fmt)
quill_web_library(nlohmann_json::nlohmann_json INCLUDES ${web_headers})
quill_web_library(CLI11::CLI11 INCLUDES ${web_headers})
# No threads in the browser build: the one worker of the desktop becomes a next-frame call.
quill_web_library(Threads::Threads)

# The desktop's SVG renderer and font finder are replaced by the browser's.
set(QUILL_EXCLUDED_SOURCES
    ${CMAKE_SOURCE_DIR}/src/engine/render/SvgRasterizer.cpp
    ${CMAKE_SOURCE_DIR}/src/engine/render/PngFile.cpp
    ${CMAKE_SOURCE_DIR}/src/engine/text/FontLibrary.cpp)
add_subdirectory(src)
target_sources(engine_render PRIVATE
    ${CMAKE_SOURCE_DIR}/src/engine/backend/web/BakedArt.cpp
    ${CMAKE_SOURCE_DIR}/src/engine/backend/web/WebSvgRasterizer.cpp
    ${CMAKE_SOURCE_DIR}/src/engine/backend/web/WebFontLibrary.cpp
    ${CMAKE_SOURCE_DIR}/src/engine/backend/video/SdlRenderDevice.cpp)
target_link_libraries(engine_render PUBLIC PkgConfig::SDL2)
target_sources(engine_backend PRIVATE ${CMAKE_SOURCE_DIR}/src/engine/backend/web/PageAudio.cpp)
file(GLOB web_platform CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/platform/web/*.cpp)
target_sources(platform PRIVATE ${web_platform})

set(QUILL_WEB_SITE ${CMAKE_BINARY_DIR}/site CACHE PATH "The folder the web server serves")
set(web_out ${QUILL_WEB_SITE})
add_executable(quillmere_web ${CMAKE_SOURCE_DIR}/src/WebMain.cpp)
target_link_libraries(quillmere_web PRIVATE game_boot)
set_target_properties(quillmere_web PROPERTIES OUTPUT_NAME quillmere SUFFIX ".js"
    RUNTIME_OUTPUT_DIRECTORY ${web_out})
# The packed assets (tables, baked art, fonts) are made by tools/web/build.sh into web-assets/.
target_link_options(quillmere_web PRIVATE
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=128MB -sEXIT_RUNTIME=0 -sENVIRONMENT=web
    -sEXPORTED_FUNCTIONS=_main,_quill_control,_quill_storage_ready
    -sEXPORTED_RUNTIME_METHODS=ccall,cwrap,FS,UTF8ToString -lidbfs.js
    # SDL's audio resumes the browser's audio context on the first tap or key through these.
    --js-library ${CMAKE_SOURCE_DIR}/tools/web/library_quillmere.js
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=quill_sdl_audio_support
    # The saved game is read from IndexedDB, and the canvas's context made, while the page
    # downloads and compiles. The runtime calls the last preInit first: the read is asked for
    # before the context, which holds the page for a while, is made.
    "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/tools/web/context_early.js"
    "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/tools/web/storage_early.js"
    # The sounds' samples come after the first frame.
    "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/tools/web/sounds_late.js"
    --preload-file ${CMAKE_BINARY_DIR}/web-assets@/assets)
# A change of the packed assets links again.
set_property(TARGET quillmere_web PROPERTY LINK_DEPENDS ${CMAKE_BINARY_DIR}/web-assets/.stamp
    ${CMAKE_SOURCE_DIR}/tools/web/storage_early.js ${CMAKE_SOURCE_DIR}/tools/web/context_early.js
    ${CMAKE_SOURCE_DIR}/tools/web/sounds_late.js)

# The yardstick page of the web benchmark (bench/web): SDL2 built the same way, clearing only.
add_executable(web_empty_page ${CMAKE_SOURCE_DIR}/bench/web/EmptyPage.cpp)
target_link_libraries(web_empty_page PRIVATE PkgConfig::SDL2)
set_target_properties(web_empty_page PROPERTIES OUTPUT_NAME empty SUFFIX ".js"
    RUNTIME_OUTPUT_DIRECTORY ${web_out}/bench)
target_link_options(web_empty_page PRIVATE -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=0
    -sENVIRONMENT=web --js-library ${CMAKE_SOURCE_DIR}/tools/web/library_quillmere.js
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=quill_sdl_audio_support)
