# Writes the service worker from its template: the files it keeps, by their names and their
# SHA-256 digests, and the release it keeps them for, a digest of their names and contents.
# The page is kept under both its names: './', which it is opened by, and index.html. With it,
# the retiring worker, which deletes what the page's worker keeps.
#   cmake -DTEMPLATE=sw.js.in -DOUTPUT=sw.js -DRETIRE_TEMPLATE=sw-retire.js.in
#         -DRETIRE_OUTPUT=sw-retire.js -DFILES=path;path;... -P write-service-worker.cmake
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
# What every cache name of one deployment of the site starts with: the folder it is served from,
# so that copies of the site in two folders of one server never touch each other's files.
set(VINDREL_WEB_DEPLOYMENT [=[`vindrel:${new URL('./', self.location).pathname}:`]=])
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
configure_file(${RETIRE_TEMPLATE} ${RETIRE_OUTPUT} @ONLY)
