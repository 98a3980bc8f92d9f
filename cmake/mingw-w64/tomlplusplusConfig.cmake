include(${CMAKE_CURRENT_LIST_DIR}/host_headers.cmake)
ctprep_host_headers(tomlplusplus::tomlplusplus toml++)
