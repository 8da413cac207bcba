# Writes the page's script with the digest of the core it loads.
#   cmake -DTEMPLATE=vindrel.js -DOUTPUT=site/vindrel.js -DCORE=site/vindrel.wasm -P write-script.cmake
file(SHA256 ${CORE} VINDREL_CORE_DIGEST)
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
