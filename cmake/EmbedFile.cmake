# Script mode: writes OUT, a C++ file defining SYMBOL as the bytes of IN.
file(READ ${IN} hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
file(WRITE ${OUT} "// Generated from ${IN}; do not edit.\n#include <cstddef>\nextern const unsigned char ${SYMBOL}_data[];\nextern const std::size_t ${SYMBOL}_size;\nconst unsigned char ${SYMBOL}_data[] = {${bytes} 0x00};\nconst std::size_t ${SYMBOL}_size = sizeof(${SYMBOL}_data) - 1;\n")
