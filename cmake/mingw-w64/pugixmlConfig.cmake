# pugixml compiled for Windows from the sources of Debian's pugixml package, which
# scripts/debian-source unpacks into the build folder (Debian builds pugixml for Linux only).
if(NOT TARGET pugixml::pugixml)
    set(CTPREP_PUGIXML_SOURCE ${CMAKE_BINARY_DIR}/deps/pugixml CACHE PATH
        "Debian's pugixml sources, unpacked")
    if(NOT EXISTS ${CTPREP_PUGIXML_SOURCE}/src/pugixml.cpp)
        message(FATAL_ERROR "pugixml's sources are missing from ${CTPREP_PUGIXML_SOURCE}: run "
                            "scripts/debian-source pugixml ${CMAKE_BINARY_DIR}/deps")
    endif()
    add_library(ctprep_pugixml STATIC ${CTPREP_PUGIXML_SOURCE}/src/pugixml.cpp)
    target_include_directories(ctprep_pugixml SYSTEM PUBLIC ${CTPREP_PUGIXML_SOURCE}/src)
    add_library(pugixml::pugixml ALIAS ctprep_pugixml)
endif()
