# cmake -DSITE=DIR -DTEMPLATE=sw.js -P stamp_service_worker.cmake
# Writes DIR/sw.js with @VERSION@ replaced by a hash of every file it serves.
set(parts)
foreach(name index.html blockfall.js blockfall.wasm manifest.webmanifest icon-192.png icon-512.png
    icon-maskable-512.png)
  file(SHA256 ${SITE}/${name} hash)
  list(APPEND parts ${hash})
endforeach()
string(SHA256 version "${parts}")
string(SUBSTRING ${version} 0 16 VERSION)
configure_file(${TEMPLATE} ${SITE}/sw.js @ONLY)
