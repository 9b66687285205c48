# Writes the site's service worker from web/sw.js with a cache name made of
# the site's contents: a site rebuilt with any change is fetched again.
# -D SITE=<folder> -D TEMPLATE=<sw.js>
file(GLOB files "${SITE}/*")
list(SORT files)
set(all "")
foreach(f IN LISTS files)
    get_filename_component(name "${f}" NAME)
    if(NOT name STREQUAL "sw.js")
        file(SHA256 "${f}" one)
        string(APPEND all "${name}:${one};")
    endif()
endforeach()
string(SHA256 digest "${all}")
string(SUBSTRING "${digest}" 0 16 KAMIX_WEB_VERSION)
configure_file("${TEMPLATE}" "${SITE}/sw.js" @ONLY)
