# Writes the service worker from its template: the files it keeps, by their names and their
# SHA-256 digests, and the release it keeps them for, a digest of their names and contents.
# The page is kept under both its names: './', which it is opened by, and index.html.
#   cmake -DTEMPLATE=sw.js.in -DOUTPUT=sw.js -DFILES=path;path;... -P write-service-worker.cmake
set(cached "")
set(contents "")
foreach(path IN LISTS FILES)
    get_filename_component(file ${path} NAME)
    file(SHA256 ${path} digest)
    if(file STREQUAL "index.html")
        string(APPEND cached "\n    ['./', '${digest}'],")
    endif()
    string(APPEND cached "\n    ['${file}', '${digest}'],")
    string(APPEND contents "${file} ${digest}\n")
endforeach()
string(SHA256 release "${contents}")
string(SUBSTRING ${release} 0 16 VINDREL_WEB_RELEASE)
set(VINDREL_WEB_CACHED_FILES "${cached}\n")
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
