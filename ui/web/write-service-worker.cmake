# Writes the service worker from its template: the files it keeps, by their names, and the
# release it keeps them for, a digest of their names and contents.
#   cmake -DTEMPLATE=sw.js.in -DOUTPUT=sw.js -DFILES=path;path;... -P write-service-worker.cmake
set(cached "'./'")
set(contents "")
foreach(path IN LISTS FILES)
    get_filename_component(file ${path} NAME)
    file(SHA256 ${path} digest)
    string(APPEND cached ", '${file}'")
    string(APPEND contents "${file} ${digest}\n")
endforeach()
string(SHA256 release "${contents}")
string(SUBSTRING ${release} 0 16 VINDREL_WEB_RELEASE)
set(VINDREL_WEB_CACHED_FILES "${cached}")
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
