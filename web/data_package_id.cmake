# Names the data package in the site's kamix.js after the contents of
# kamix.data. Emscripten's packer writes a random identifier there at every
# link (it serves only a cache of the package that the page does not use), so
# two builds of the same source would make two different sites, each with
# its own service worker's cache name.
# -D LOADER=<site>/kamix.js -D DATA=<site>/kamix.data
file(READ "${LOADER}" loader)
file(SHA256 "${DATA}" digest)
string(REGEX REPLACE "^(........)(....)(....)(....)(............).*$" "\\1-\\2-\\3-\\4-\\5"
       id "${digest}")
string(REGEX REPLACE "\"package_uuid\":\"[0-9a-f-]+\"" "\"package_uuid\":\"${id}\""
       named "${loader}")
if(NOT named MATCHES "\"package_uuid\":\"${id}\"")
    message(FATAL_ERROR "${LOADER} names no data package")
endif()
file(WRITE "${LOADER}" "${named}")
