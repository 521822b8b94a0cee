# Renames window-SIZE.png in DIR to the names macOS's iconutil expects of an .iconset.
foreach(size 16 32 128 256 512)
    math(EXPR double "${size} * 2")
    file(COPY_FILE ${DIR}/window-${size}.png ${DIR}/icon_${size}x${size}.png)
    file(COPY_FILE ${DIR}/window-${double}.png ${DIR}/icon_${size}x${size}@2x.png)
endforeach()
file(GLOB rendered ${DIR}/window-*.png)
file(REMOVE ${rendered})
