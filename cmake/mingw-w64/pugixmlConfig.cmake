# Debian 12 has pugixml neither built for Windows nor as sources (unlike GoogleTest), so the Windows
# build has no XML library for the Moodle XML reader and writer yet.
message(FATAL_ERROR "pugixml for Windows: Debian 12 packages neither a MinGW-w64 build nor the "
                    "sources of pugixml; the Windows build of ctprep-tool cannot read or write "
                    "Moodle XML until one is chosen")
